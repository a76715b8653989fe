/*
 * Checks ValidUtf8 against a table of byte sequences. Each one is tested for validity and
 * repaired, and the repaired text must match the expected bytes and count as valid itself.
 */
#include <ovf_core/utils/ValidUtf8.h>

#include <gtest/gtest.h>

#include <string>

using ovf::ValidUtf8;

namespace
{
// Hands over the length as well, so the bytes go in as written.
juce::String bytes (const std::string& raw)
{
    return juce::String::fromUTF8 (raw.data(), (int) raw.size());
}

TEST (ValidUtf8Test, RepairsEveryIllFormedSequenceAndKeepsTheRest)
{
    // U+FFFD stands in for each byte of an ill-formed sequence, not for the sequence as a whole:
    // the cut "\xe2\x82z" gives two of them and then the "z".
    const std::string fffd = "\xef\xbf\xbd";
    const struct
    {
        const char* label;
        std::string in, out;
    } cases[] = {
        {"ASCII", "width", "width"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5"},
        {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"lead byte at the end", "ab\xc3", "ab" + fffd},
        {"four-byte lead at the end", "ab\xf0", "ab" + fffd},
        {"stray continuation", "a\x80z", "a" + fffd + "z"},
        {"lone surrogate", "\xed\xa0\x80", fffd + fffd + fffd},
        {"overlong slash", "\xc0\xaf", fffd + fffd},
        {"overlong three bytes", "\xe0\x80\xaf", fffd + fffd + fffd},
        {"above U+10FFFF", "\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"F5 and up", "\xf7\xbf\xbf\xbf", fffd + fffd + fffd + fffd},
        {"cut three-byte sequence", "\xe2\x82z", fffd + fffd + "z"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto text = bytes (c.in);
        // A row is well-formed exactly when its repair changes nothing, so the table needs no
        // separate column for validity.
        EXPECT_EQ (ValidUtf8::isValid (text), c.in == c.out);

        const auto repaired = ValidUtf8::repair (text);
        EXPECT_EQ (std::string (repaired.toRawUTF8()), c.out);
        EXPECT_TRUE (ValidUtf8::isValid (repaired));
    }
}

} // namespace
