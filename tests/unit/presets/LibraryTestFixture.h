#pragma once

#include <ovf_plugin/presets/config_library_file.h>
#include <support/PinnedUserDataFolder.h>
#include <support/UniqueTestFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>

namespace ovftest
{

/** Runs each test in its own profile: HOME and XDG_CONFIG_HOME point into a
    fresh temporary folder, VEXAMOND_FACTORY_DIR at a factory folder beside it
    (not created). JUCE reads $HOME on every lookup, so the settings folders
    follow. The previous environment comes back afterwards. The trash is the
    test program's own (GLib reads its folders once per process), emptied
    before each test. */
class LibraryTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sandbox = createUniqueTestFolder ("library-test");
        ASSERT_NE (sandbox, juce::File());
        home = sandbox.getChildFile ("home");
        factory = sandbox.getChildFile ("factory");
        library = sandbox.getChildFile ("library");
        ASSERT_TRUE (home.createDirectory().wasOk());
        ASSERT_TRUE (library.createDirectory().wasOk());

        setVariable ("HOME", home.getFullPathName());
        setVariable ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName());
        setVariable ("VEXAMOND_FACTORY_DIR", factory.getFullPathName());

        trash = PinnedUserDataFolder::getTrashFolder();
        ASSERT_NE (trash, juce::File()) << "the trash must be the test program's own";
        trash.deleteRecursively();
    }

    void TearDown() override
    {
        // Folders made read-only by a test must be writable again to go.
        for (const auto& f : sandbox.findChildFiles (juce::File::findFilesAndDirectories, true))
            ::chmod (f.getFullPathName().toRawUTF8(), 0755);

        sandbox.deleteRecursively();

        for (const auto& [name, value] : savedVariables)
        {
            if (value.hasValue)
                ::setenv (name.c_str(), value.text.c_str(), 1);
            else
                ::unsetenv (name.c_str());
        }
    }

    void setVariable (const std::string& name, const juce::String& value)
    {
        if (savedVariables.count (name) == 0)
        {
            const char* old = std::getenv (name.c_str());
            savedVariables[name] = {old != nullptr, old != nullptr ? old : ""};
        }

        ::setenv (name.c_str(), value.toRawUTF8(), 1);
    }

    static juce::File makeFile (const juce::File& f, const juce::String& text = "content")
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    static void makeReadOnly (const juce::File& f)
    {
        ::chmod (f.getFullPathName().toRawUTF8(), f.isDirectory() ? 0555 : 0444);
    }

    /** A location folder node under the given parent, as a target adds it. */
    static ovf::LibraryFile::Ptr locationNode (const juce::File& folder, const juce::String& displayName,
                                               ovf::LibraryFile::Ptr parent = nullptr)
    {
        return new ovf::LibraryDiskFile (folder, displayName, parent, true);
    }

    static juce::StringArray namesOf (const ovf::LibraryFile::List& nodes)
    {
        juce::StringArray names;

        for (auto* node : nodes)
            names.add (node->getName());

        return names;
    }

    juce::File sandbox, home, factory, library, trash;

private:
    struct SavedVariable
    {
        bool hasValue;
        std::string text;
    };

    std::map<std::string, SavedVariable> savedVariables;
};

} // namespace ovftest
