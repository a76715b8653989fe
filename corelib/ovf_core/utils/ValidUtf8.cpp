/*
 * Checks and repairs UTF-8 by stepping through the bytes one well-formed sequence at a time.
 * Checking and repairing share wellFormedLengthAt, whose 0 means ill-formed: isValid stops there,
 * while repair writes a replacement character and carries on. The juce::String forms measure with
 * strlen, so the text ends at its first zero byte.
 */
#include "ValidUtf8.h"

#include <cstring>

namespace ovf
{

namespace
{
/** The length of the well-formed sequence at bytes, or 0 when it is ill-formed
    (RFC 3629's table: the second byte's range depends on the lead byte). */
size_t wellFormedLengthAt (const uint8_t* bytes, size_t available) noexcept
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    uint8_t secondMin = 0x80, secondMax = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        // After 0xe0 a second byte below 0xa0 would be an overlong form, and after 0xed one above
        // 0x9f would be a surrogate.
        secondMin = lead == 0xe0 ? 0xa0 : 0x80;
        secondMax = lead == 0xed ? 0x9f : 0xbf;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        secondMin = lead == 0xf0 ? 0x90 : 0x80;
        secondMax = lead == 0xf4 ? 0x8f : 0xbf;
    }
    else
        return 0;

    // The length test must come first, so that a sequence cut off by the end is refused before its
    // missing bytes are read.
    if (available < length || bytes[1] < secondMin || bytes[1] > secondMax)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if ((bytes[i] & 0xc0) != 0x80)
            return 0;

    return length;
}
} // namespace

bool ValidUtf8::isValid (const char* bytes, size_t numBytes) noexcept
{
    const auto* data = reinterpret_cast<const uint8_t*> (bytes);

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = wellFormedLengthAt (data + i, numBytes - i);

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}

bool ValidUtf8::isValid (const juce::String& text) noexcept
{
    const auto* bytes = text.toRawUTF8();
    return isValid (bytes, std::strlen (bytes));
}

juce::String ValidUtf8::repair (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = std::strlen (bytes);

    if (isValid (bytes, numBytes))
        return text;

    static constexpr char replacement[] = "\xef\xbf\xbd";
    const auto* data = reinterpret_cast<const uint8_t*> (bytes);
    juce::MemoryOutputStream repaired (numBytes + 16);

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = wellFormedLengthAt (data + i, numBytes - i);

        if (length == 0)
        {
            repaired.write (replacement, 3);
            // Stepping a single byte keeps a good character that follows a broken lead: e2 41
            // gives U+FFFD, then "A".
            ++i;
            continue;
        }

        repaired.write (bytes + i, length);
        i += length;
    }

    return juce::String::fromUTF8 (static_cast<const char*> (repaired.getData()),
                                   (int) repaired.getDataSize());
}

} // namespace ovf
