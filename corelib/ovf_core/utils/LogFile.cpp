#include "LogFile.h"

namespace ovf
{

LogClock LogClock::system()
{
    return {[] { return juce::Time::getCurrentTime(); }, [] { return juce::Time::getMillisecondCounter(); }};
}

LogFile::LogFile (const juce::File& logFile) : file (logFile), enabled (logFile.existsAsFile()) {}

void LogFile::append (const juce::String& text) const
{
    // Checked again here so that a log the user deleted is not created anew.
    if (! enabled || ! file.existsAsFile())
        return;

    juce::FileOutputStream out (file, 16384);

    if (! out.openedOk())
        return;

    out.writeText (text.replace ("\n", "\r\n"), false, false, nullptr);
}

juce::String LogFile::formatTimeStamp (juce::Time time)
{
    return time.toString (true, true, true, true);
}

} // namespace ovf
