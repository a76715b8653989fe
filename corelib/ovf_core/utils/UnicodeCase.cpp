#include "UnicodeCase.h"

#include <unicode/ucasemap.h>

#include <memory>
#include <vector>

namespace ovf
{

juce::String toUpperCaseText (const juce::String& text)
{
    if (text.isEmpty())
        return text;

    UErrorCode status = U_ZERO_ERROR;
    // The root locale: no language's own rules (a Turkish dotted capital I, say).
    const std::unique_ptr<UCaseMap, decltype (&ucasemap_close)> caseMap (ucasemap_open ("", 0, &status),
                                                                         &ucasemap_close);

    if (U_FAILURE (status))
        return text.toUpperCase();

    const auto* source = text.toRawUTF8();
    const auto sourceLength = (int32_t) text.getNumBytesAsUTF8();

    // A capital may take more bytes than its small letter (one "ß" becomes
    // "SS"): when the room runs out the result is measured and made again.
    std::vector<char> result ((size_t) sourceLength + 16);
    auto length = ucasemap_utf8ToUpper (caseMap.get(), result.data(), (int32_t) result.size(), source,
                                        sourceLength, &status);

    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        result.resize ((size_t) length);
        status = U_ZERO_ERROR;
        length = ucasemap_utf8ToUpper (caseMap.get(), result.data(), (int32_t) result.size(), source,
                                       sourceLength, &status);
    }

    if (U_FAILURE (status))
        return text.toUpperCase();

    return juce::String::fromUTF8 (result.data(), length);
}

} // namespace ovf
