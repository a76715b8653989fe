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

/** Runs this executable again with the arguments, in a fresh process, and
    reads the numbers it prints. */
inline std::vector<double> runSelf (const juce::StringArray& arguments)
{
    juce::ChildProcess child;
    juce::StringArray command (
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
    command.addArray (arguments);

    if (! child.start (command, juce::ChildProcess::wantStdOut))
        return {};

    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    std::vector<double> values;

    for (auto& token : juce::StringArray::fromTokens (output.trim(), " \n", ""))
        values.push_back (token.getDoubleValue());

    return values;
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
    }

    ~OwnProfile() { home.deleteRecursively(); }

private:
    juce::File home = juce::File::createTempFile ("vexamond-bench-home");
};
} // namespace bench
