/*
 * Makes GLib cache home and data folders inside a fresh temporary folder, then puts the
 * environment back. pin sets both variables, forces the look-ups and checks GLib's answers;
 * release deletes the folder, and getTrashFolder builds the trash path from the cached data
 * folder. They share pinnedFolder, which stays invalid unless pin succeeded.
 */
#include "PinnedUserDataFolder.h"

#include "UniqueTestFolder.h"

#include <glib.h>

#include <cstdlib>
#include <string>

namespace ovftest::PinnedUserDataFolder
{
namespace
{
juce::File pinnedFolder;

/** Sets a variable for the duration of one scope. */
class ScopedVariable
{
public:
    ScopedVariable (const char* variableName, const juce::String& value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old, hadValue = true;

        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedVariable()
    {
        if (hadValue)
            ::setenv (name, previous.c_str(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    // A copy, because the setenv that follows may invalidate the text getenv returned.
    std::string previous;
    bool hadValue = false;
};
} // namespace

bool pin()
{
    const auto folder = createUniqueTestFolder ("glib-home");
    const auto home = folder.getChildFile ("home"), data = home.getChildFile (".local/share");

    if (folder == juce::File() || ! data.createDirectory().wasOk())
        return false;

    {
        const ScopedVariable homeVariable ("HOME", home.getFullPathName());
        const ScopedVariable dataVariable ("XDG_DATA_HOME", data.getFullPathName());
        g_get_home_dir();
        g_get_user_data_dir();
    }

    // Asked again after the variables are restored, so the answers match only if GLib cached the
    // temporary paths.
    if (juce::File (juce::String::fromUTF8 (g_get_home_dir())) != home ||
        juce::File (juce::String::fromUTF8 (g_get_user_data_dir())) != data)
    {
        folder.deleteRecursively();
        return false;
    }

    pinnedFolder = folder;
    return true;
}

void release()
{
    pinnedFolder.deleteRecursively();
    pinnedFolder = juce::File();
}

juce::File getTrashFolder()
{
    if (pinnedFolder == juce::File())
        return {};

    return juce::File (juce::String::fromUTF8 (g_get_user_data_dir())).getChildFile ("Trash");
}
} // namespace ovftest::PinnedUserDataFolder
