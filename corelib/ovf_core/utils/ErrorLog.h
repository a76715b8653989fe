#pragma once

#include "ErrorRecord.h"
#include "LogFile.h"

namespace ovf
{

/** The plug-in's error log, "orvane_plugin.log" in the home folder: one line per
    report, at most 16 lines in any 3-second window so that a fault repeating on
    every call cannot flood the disk. Lines are written under a lock, so reports
    from two threads never tear each other's lines. */
class ErrorLog
{
public:
    static constexpr juce::uint32 windowMilliseconds = 3000;
    static constexpr int maxLinesPerWindow = 16;

    explicit ErrorLog (const juce::File& file, LogClock clock = LogClock::system());

    /** "orvane_plugin.log" in the user's home folder. */
    static juce::File getDefaultFile();

    bool isEnabled() const noexcept { return logFile.isEnabled(); }

    /** Writes the record as one line, unless the rate limit drops it. */
    void write (const ErrorRecord& record);

    /** "<time> - <level> - <file> (<line>) <message>" and a newline. */
    static juce::String formatLine (const ErrorRecord& record, juce::Time time);

private:
    bool isWithinRateLimit();

    LogFile logFile;
    LogClock clock;
    juce::CriticalSection lock;
    juce::uint32 windowStart = 0;
    int linesAfterWindowStart = 0;
};

} // namespace ovf
