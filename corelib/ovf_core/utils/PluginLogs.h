#pragma once

#include "LogFile.h"

#include <juce_events/juce_events.h>

namespace ovf
{

/** The plug-in log, "orvane.log" in the per-user settings folder, where widgets
    note unusual values. Like every log here it is written only when the file
    already exists, so a user switches it on by creating it. */
class PluginLogs : public juce::DeletedAtShutdown
{
public:
    PluginLogs();
    explicit PluginLogs (const juce::File& file, LogClock clock = LogClock::system());
    ~PluginLogs() override;

    /** "orvane.log" in the per-user settings folder. */
    static juce::File getDefaultFile();

    bool isEnabled() const noexcept { return logFile.isEnabled(); }

    /** Appends "<time>:[<tag>|] <text>". */
    void write (const juce::String& tag, const juce::String& text);

    /** write with " DEBUG: " before the text. Callers pass their own function
        signature as the tag. */
    void debug (const juce::String& tag, const juce::String& text);

    /** Writes to the separate debug log, "OrvaneDebugLog.txt" in the home folder
        (see DebugLog), not to this one. */
    static void debugLog (const char* function, const juce::String& text);

    static juce::File getDebugLogFile();

    JUCE_DECLARE_SINGLETON (PluginLogs, false)

private:
    LogFile logFile;
    LogClock clock;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (PluginLogs)
};

} // namespace ovf
