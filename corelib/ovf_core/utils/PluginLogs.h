#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** The opt-in log files: each is written only where a file of that name
    already exists, so a user switches a log on by creating it. */
class PluginLogs
{
public:
    /** Appends a line to "OrvaneDebugLog.txt" in the home folder, when it exists. */
    static void debugLog (const char* function, const juce::String& text);

    static juce::File getDebugLogFile();
};

} // namespace ovf
