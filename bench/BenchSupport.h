#pragma once

// What the benchmarks that measure a fresh process or a sandboxed profile
// share; header-only, since they link different copies of JUCE.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace bench
{
using Clock = std::chrono::steady_clock;

inline double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

inline double median (std::vector<double> values)
{
    if (values.empty())
        return -1.0;

    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

/** Runs a command and reads the numbers it prints. */
inline std::vector<double> runAndReadNumbers (const juce::StringArray& command)
{
    juce::ChildProcess child;

    if (! child.start (command, juce::ChildProcess::wantStdOut))
        return {};

    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    std::vector<double> values;

    for (auto& token : juce::StringArray::fromTokens (output.trim(), " \n", ""))
        values.push_back (token.getDoubleValue());

    return values;
}

inline juce::String getOwnExecutablePath()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
}

/** Runs this executable again with the arguments, in a fresh process, and
    reads the numbers it prints. */
inline std::vector<double> runSelf (const juce::StringArray& arguments)
{
    juce::StringArray command (getOwnExecutablePath());
    command.addArray (arguments);
    return runAndReadNumbers (command);
}

/** A profile of the bench's own while it lives, inherited by the processes it
    starts: no "Default" preset, settings or logs of the user's. */
class OwnProfile
{
public:
    OwnProfile()
    {
        home.getChildFile (".config").createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        setenv ("VEXAMOND_FACTORY_DIR", home.getChildFile ("factory").getFullPathName().toRawUTF8(), 1);

        // A user's editor after the first: the crash-report question already
        // answered, so its dialog does not lie over the displays while the
        // editor is measured.
        const auto settings = home.getChildFile (".config/Orvane/Vexamond Sola/settings.dat");
        settings.getParentDirectory().createDirectory();
        settings.replaceWithText ("<config send_crash_reports=\"0\"/>");
    }

    ~OwnProfile() { home.deleteRecursively(); }

    juce::File getHome() const { return home; }

private:
    juce::File home = juce::File::createTempFile ("vexamond-bench-home");
};

/** Lets several threads talk to X (plug-ins run their own message threads) and
    keeps Xlib from ending the process at the first error: Xvfb without a
    window manager answers some window properties with errors. */
inline void prepareXlib()
{
    static juce::DynamicLibrary xlib;

    if (! xlib.open ("libX11.so.6"))
        return;

    if (auto initThreads = (int (*)()) xlib.getFunction ("XInitThreads"))
        initThreads();

    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    if (auto setHandler = (SetErrorHandler) xlib.getFunction ("XSetErrorHandler"))
        setHandler ([] (void*, void*) { return 0; });
}
} // namespace bench
