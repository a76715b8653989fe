#include "ErrorReporting.h"

#include "PluginLogs.h"

namespace ovf
{

void reportSystemError (int level, const char* sourceFile, int line, const juce::String& text)
{
    PluginLogs::debugLog ("reportSystemError",
                          juce::String (level) + " " + sourceFile + " (" + juce::String (line) + ") " + text);
}

} // namespace ovf
