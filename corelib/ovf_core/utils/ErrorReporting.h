#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** Report levels. Any other value prints as INVALID. */
enum ErrorLevel
{
    errorLevelInfo = 0,
    errorLevelError = 2,
    errorLevelSerious = 4
};

/** The one report call of the system: every report goes to the opt-in error
    log; reports above INFO wait for display. */
void reportSystemError (int level, const char* sourceFile, int line, const juce::String& text);

} // namespace ovf
