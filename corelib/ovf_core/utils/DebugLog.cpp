/*
 * Appends time-stamped lines to an opt-in text file, with the message padded into a column and the
 * caller's name after it.
 */
#include "DebugLog.h"

namespace ovf
{

JUCE_IMPLEMENT_SINGLETON (DebugLog)

DebugLog::DebugLog() : DebugLog (getDefaultFile()) {}

DebugLog::DebugLog (const juce::File& file, LogClock clockToUse)
    : logFile (file), clock (std::move (clockToUse))
{
}

DebugLog::~DebugLog()
{
    // JUCE's singleton macro needs this so that its static pointer does not outlive the object.
    clearSingletonInstance();
}

juce::File DebugLog::getDefaultFile()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("OrvaneDebugLog.txt");
}

void DebugLog::write (const juce::String& functionSignature, const juce::String& text)
{
    if (! logFile.isEnabled())
        return;

    const juce::ScopedLock sl (lock);
    logFile.append (formatLine (functionSignature, text, clock.now()));
}

juce::String DebugLog::formatLine (const juce::String& functionSignature, const juce::String& text,
                                   juce::Time time)
{
    // "void A::b (int)" gives "void A::b "; a signature without "(" is kept whole.
    const auto name = functionSignature.upToFirstOccurrenceOf ("(", false, false);
    return "--  " + LogFile::formatTimeStamp (time) + ":" + text.paddedRight (' ', 50) + " --- " + name +
           "\n";
}

} // namespace ovf
