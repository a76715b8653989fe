#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** juce::String keeps whatever bytes it is given, and writes any code point
    it is handed (a surrogate from a character reference, say) as bytes no
    UTF-8 reader accepts. Text from outside is made valid here before it is
    walked, stored or written back. */
class ValidUtf8
{
public:
    /** True when the bytes are well-formed UTF-8: no stray continuation bytes,
        no overlong forms, no surrogates, nothing above U+10FFFF. */
    static bool isValid (const char* bytes, size_t numBytes) noexcept;
    static bool isValid (const juce::String& text) noexcept;

    /** The text with every ill-formed sequence replaced by U+FFFD; valid text
        is returned as it is. */
    static juce::String repair (const juce::String& text);
};

} // namespace ovf
