#include "HostEditorWindow.h"
#include "HostTest.h"

#include <cstdio>
#include <cstdlib>

namespace
{
juce::Array<juce::File> getThreads()
{
    return juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false);
}

juce::String getName (const juce::File& thread)
{
    return thread.getChildFile ("comm").loadFileAsString().trim();
}

/** The threads that came after the given ones and kept the process's name.
    The plug-in's message thread is one: its name is too long for the system,
    which then leaves it unnamed, while JUCE's other threads have short names. */
juce::Array<juce::File> getUnnamedThreadsSince (const juce::Array<juce::File>& earlier)
{
    const auto processName = juce::File ("/proc/self/comm").loadFileAsString().trim();
    juce::Array<juce::File> result;

    for (auto& thread : getThreads())
        if (! earlier.contains (thread) && getName (thread) == processName)
            result.add (thread);

    return result;
}

/** The voluntary context switches (each sleep that ended) of these threads, summed. */
juce::int64 countWakeUps (const juce::Array<juce::File>& threads)
{
    juce::int64 wakeUps = 0;

    for (auto& thread : threads)
    {
        juce::StringArray status;
        thread.getChildFile ("status").readLines (status);

        for (auto& line : status)
            if (line.startsWith ("voluntary_ctxt_switches:"))
                wakeUps += line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }

    return wakeUps;
}

/** Loads and plays an instance, then lets it idle with no editor, before any
    editor and after a few have opened and closed; exits with 0 when the
    plug-in's message thread slept through both, reporting what it saw. */
[[noreturn]] void idleAndExitWithVerdict (PluginFormatKind kind)
{
    // The plug-in's timers wake its message thread a few times a second; a
    // thread that polls wakes hundreds of times in the same time.
    constexpr int idleMilliseconds = 300;
    constexpr int mostWakeUps = 60;

    const auto hostThreads = getThreads();
    HostedPlugin plugin (kind);

    if (! plugin.isLoaded() || ! plugin.prepare())
        std::_Exit (100);

    plugin.processBlock (0.5f, -0.5f);

    const auto idle = [&hostThreads] (const char* when)
    {
        // What starting up or closing an editor set going settles first.
        HostedPlugin::idle (100);
        const auto threads = getUnnamedThreadsSince (hostThreads);
        const auto before = countWakeUps (threads);
        HostedPlugin::idle (idleMilliseconds);
        const auto wakeUps = countWakeUps (threads) - before;
        std::fprintf (stderr, "%s: %d thread(s), %lld wake-ups in %d ms\n", when, threads.size(),
                      (long long) wakeUps, idleMilliseconds);
        return std::make_pair (threads.size(), wakeUps);
    };

    const auto beforeEditors = idle ("before any editor");

    if (beforeEditors.first == 0)
        std::_Exit (101);

    for (int i = 0; i < 3; ++i)
    {
        HostEditorWindow window (plugin.get());

        if (window.getEditor() == nullptr)
            std::_Exit (102);

        // The window shows the plug-in's drawing once made; what the editor
        // posted on its way runs before it closes again.
        HostedPlugin::pumpPostedMessages();
    }

    const auto afterEditors = idle ("after editors");
    std::_Exit (beforeEditors.second <= mostWakeUps && afterEditors.second <= mostWakeUps ? 0 : 1);
}

class IdlePlugin : public ::testing::TestWithParam<PluginFormatKind>
{
};

// JUCE's plug-in message thread used to look for work every millisecond while
// no editor was open, in every host process, for as long as the plug-in stayed
// loaded. Checked in a fresh process, where that thread is the plug-in's only
// message thread.
TEST_P (IdlePlugin, ItsMessageThreadSleepsUntilThereIsSomethingToDo)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (idleAndExitWithVerdict (GetParam()), ::testing::ExitedWithCode (0), "")
        << "exit code 1: too many wake-ups (see the counts above); 100: no instance; 101: no plug-in message "
           "thread found; 102: no editor";
}

INSTANTIATE_HOST_TEST (IdlePlugin);
} // namespace
