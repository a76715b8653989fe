#pragma once

#include "ErrorRecord.h"

namespace ovf
{

/** Report levels. Any other value prints as INVALID. */
enum ErrorLevel
{
    errorLevelInfo = 0,
    errorLevelError = 2,
    errorLevelSerious = 4
};

/** The one report call of the system, callable from any thread: every report
    goes to the opt-in error log; reports above INFO also wait in the system
    error buffer until the editor shows them. sourceFile is a path such as
    "corelib\\ovf_plugin\\interthread\\parameters". */
void reportSystemError (int level, const char* sourceFile, int line, const juce::String& text);

/** As above, with every "%s" in format replaced by argument. */
void reportSystemError (int level, const char* sourceFile, int line, const juce::String& format,
                        const juce::String& argument);

/** The address that SERIOUS reports ask the user to write to. It defaults to
    the plug-in's manufacturer e-mail. */
void setSupportEmailAddress (const juce::String& address);
juce::String getSupportEmailAddress();

/** The record reportSystemError files for a report (without its sender). */
ErrorRecord makeSystemErrorRecord (int level, const juce::String& sourceFile, const juce::String& line,
                                   const juce::String& text);

} // namespace ovf
