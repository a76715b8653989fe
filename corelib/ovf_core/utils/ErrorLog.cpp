/*
 * Turns error records into lines of an opt-in text file, with a rate check before each append.
 */
#include "ErrorLog.h"

namespace ovf
{

ErrorLog::ErrorLog (const juce::File& file, LogClock clockToUse)
    : logFile (file), clock (std::move (clockToUse))
{
}

juce::File ErrorLog::getDefaultFile()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("orvane_plugin.log");
}

void ErrorLog::write (const ErrorRecord& record)
{
    // Taken before the rate check, because that check changes the window's start and count.
    const juce::ScopedLock sl (lock);

    if (! isWithinRateLimit() || ! logFile.isEnabled())
        return;

    logFile.append (formatLine (record, clock.now()));
}

bool ErrorLog::isWithinRateLimit()
{
    const auto now = clock.milliseconds();

    // Unsigned arithmetic keeps this right when the counter wraps.
    if (now - windowStart >= windowMilliseconds)
    {
        windowStart = now;
        linesAfterWindowStart = 0;
        return true;
    }

    // The line that opened the window is not counted: 1 to 15 pass here, making 16 with it, and
    // the next report reaches 16 and is dropped.
    return ++linesAfterWindowStart < maxLinesPerWindow;
}

juce::String ErrorLog::formatLine (const ErrorRecord& record, juce::Time time)
{
    return LogFile::formatTimeStamp (time) + " - " + getErrorLevelName (record.level) + " - " + record.file +
           " (" + record.line + ") " + record.message + "\n";
}

} // namespace ovf
