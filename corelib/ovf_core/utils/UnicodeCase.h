#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** The text in capitals by Unicode's full case mapping ("Grüße" gives
    "GRÜSSE"), the same in every process locale. juce::String::toUpperCase
    goes through the C library's locale, which in most hosts is "C" and
    leaves everything beyond ASCII as it is. */
juce::String toUpperCaseText (const juce::String& text);

} // namespace ovf
