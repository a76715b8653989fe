/*
 * Redirects the process's home and configuration folders by setting two environment variables in
 * the constructor and putting the old values back in the destructor. The environment belongs to
 * the whole process, so objects that overlap have to be destroyed in reverse order of creation, or
 * an outer one's values are lost. Code under test that looks up its user folder sees the temporary
 * one only if it does so while the object lives.
 */
#pragma once

#include <support/UniqueTestFolder.h>

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace ovftest
{

/** Points HOME (and XDG_CONFIG_HOME, at its .config) at a fresh empty folder
    for the lifetime of the object, so that the user folders the code finds are
    the test's own. */
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
    {
        folder = createUniqueTestFolder ("ovf_home");

        // The old values have to be copied before setenv runs, as the text std::getenv points to
        // may change with the environment.
        saveVariable ("HOME", oldHome, hadHome);
        saveVariable ("XDG_CONFIG_HOME", oldConfig, hadConfig);
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", getConfigFolder().getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        restoreVariable ("HOME", oldHome, hadHome);
        restoreVariable ("XDG_CONFIG_HOME", oldConfig, hadConfig);
        // Entries of a directory without write permission cannot be deleted, so permissions come
        // back before the recursive delete.
        makeWritable (folder);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }
    juce::File getConfigFolder() const { return folder.getChildFile (".config"); }
    juce::File getSettingsFolder() const { return getConfigFolder().getChildFile ("Orvane/Vexamond Sola"); }

    /** Every file below the folder, as paths relative to it. */
    juce::StringArray listFiles() const
    {
        juce::StringArray names;

        for (const auto& file :
             folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            names.add (file.getRelativePathFrom (folder));

        // Directory iteration promises no order; sorting lets tests compare the list as text.
        names.sort (false);
        return names;
    }

private:
    static void saveVariable (const char* name, juce::String& value, bool& existed)
    {
        const auto* current = std::getenv (name);
        existed = current != nullptr;
        value = existed ? juce::String (current) : juce::String();
    }

    static void restoreVariable (const char* name, const juce::String& value, bool existed)
    {
        // A variable that was not set before is removed again, since an empty HOME is not the same
        // as none.
        if (existed)
            ::setenv (name, value.toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

    static void makeWritable (const juce::File& root)
    {
        // Links are not followed, so permissions outside the temporary folder stay as they are.
        for (const auto& file : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                     juce::File::FollowSymlinks::no))
            file.setReadOnly (false);
    }

    juce::File folder;
    juce::String oldHome, oldConfig;
    bool hadHome = false, hadConfig = false;
};

} // namespace ovftest
