#include "HostEditorWindow.h"
#include "HostTest.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace
{
class LoadedLibraries : public HostTest
{
protected:
    /** Whether a library whose file name starts so is mapped into this process. */
    static bool isLoaded (const juce::String& libraryName)
    {
        juce::StringArray maps;
        juce::File ("/proc/self/maps").readLines (maps);

        for (auto& line : maps)
            if (line.fromLastOccurrenceOf ("/", false, false).startsWith (libraryName))
                return true;

        return false;
    }
};

// The desktop's trash is the plug-in's only use of GLib. Linked in, GLib and
// GIO came into every host process that loaded the plug-in, with their own
// libraries, settings and message catalogues: now they come with the first
// move to the trash and not before.
TEST_P (LoadedLibraries, GLibStaysOutOfAHostThatNeverTrashesAnything)
{
    ASSERT_FALSE (isLoaded ("libglib-2.0")) << "the test host itself loads GLib: this test cannot tell";

    ASSERT_TRUE (plugin->prepare());
    plugin->processBlock (0.5f, -0.5f);

    {
        HostEditorWindow window (plugin->get());
        ASSERT_NE (window.getEditor(), nullptr);

        // The editor has run its timers once it draws what plays.
        EXPECT_TRUE (window.waitUntilDrawingChanges (
            window.getEditor()->getLocalBounds(), 0, [&] { plugin->processBlock (0.5f, -0.5f); },
            "the editor to draw what plays"));
    }

    EXPECT_FALSE (isLoaded ("libgio-2.0"));
    EXPECT_FALSE (isLoaded ("libglib-2.0"));
    EXPECT_FALSE (isLoaded ("libgobject-2.0"));
}

INSTANTIATE_HOST_TEST (LoadedLibraries);

// JUCE's desktop asks the system for the display's scale by starting GNOME's
// settings tool and waiting for it. A host that only plays the plug-in must not
// pay for that: the desktop comes with the first editor. Checked in a fresh
// process, since an editor of an earlier test leaves the desktop made.
std::atomic<int> endedChildProcesses {0};

void countEndedChild (int)
{
    endedChildProcesses.fetch_add (1, std::memory_order_relaxed);
}

/** Loads, prepares and plays an instance with no editor; exits with the
    number of processes that it started and saw end. */
[[noreturn]] void playWithoutEditorAndExitWithChildCount (PluginFormatKind kind)
{
    std::signal (SIGCHLD, countEndedChild);

    {
        HostedPlugin plugin (kind);

        if (! plugin.isLoaded() || ! plugin.prepare())
            std::_Exit (100);

        plugin.processBlock (0.5f, -0.5f);

        // The plug-in's own message thread runs apart from the host's, and
        // nothing the host sees marks that it has run its timers.
        HostedPlugin::idle (200);
    }

    std::_Exit (endedChildProcesses.load());
}

class FreshHostProcess : public ::testing::TestWithParam<PluginFormatKind>
{
};

TEST_P (FreshHostProcess, AnInstanceWithoutEditorStartsNoDesktopHelper)
{
    if (! juce::File ("/usr/bin/gsettings").existsAsFile())
        GTEST_SKIP() << "no GNOME settings tool here: nothing would start it";

    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (playWithoutEditorAndExitWithChildCount (GetParam()), ::testing::ExitedWithCode (0), "")
        << "the exit code is the number of processes started";
}

INSTANTIATE_HOST_TEST (FreshHostProcess);
} // namespace
