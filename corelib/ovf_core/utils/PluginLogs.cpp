#include "PluginLogs.h"

namespace ovf
{

juce::File PluginLogs::getDebugLogFile()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("OrvaneDebugLog.txt");
}

void PluginLogs::debugLog (const char* function, const juce::String& text)
{
    static juce::CriticalSection lock;
    const juce::ScopedLock sl (lock);
    auto file = getDebugLogFile();

    if (! file.existsAsFile())
        return;

    file.appendText (juce::Time::getCurrentTime().toString (true, true, true, true) + " " + function + " " + text
                         + "\r\n",
                     false, false, nullptr);
}

} // namespace ovf
