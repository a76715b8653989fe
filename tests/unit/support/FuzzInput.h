#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <iterator>
#include <string>

namespace ovftest
{

/** How many cases a fuzz test runs: its default, or OVF_FUZZ_CASES when set
    (the long runs set it to a million). */
inline int fuzzCaseCount (int defaultCount)
{
    const char* requested = std::getenv ("OVF_FUZZ_CASES");
    const auto count = requested != nullptr ? std::atoll (requested) : 0;
    return count > 0 ? (int) juce::jmin (count, (long long) 1 << 30) : defaultCount;
}

/** Damages text the way files and chunks from outside arrive damaged: bytes
    flipped, pieces cut or repeated, values swapped for ones the plug-in
    cannot use, markup and invalid UTF-8 put anywhere (often at the very end).
    Seeded, so every run sees the same cases. */
class FuzzMutator
{
public:
    explicit FuzzMutator (juce::int64 seed) : random (seed) {}

    std::string mutate (std::string text)
    {
        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
            mutateOnce (text);

        return text;
    }

    juce::Random& getRandom() noexcept { return random; }

private:
    const char* token()
    {
        static const char* const tokens[] = {"nan",
                                             "inf",
                                             "-inf",
                                             "1e308",
                                             "1.797e308",
                                             "AAAA",
                                             "-1",
                                             "0",
                                             "3",
                                             "99999999999",
                                             "&#55296;",
                                             "&#xD800;",
                                             "&#x110000;",
                                             "&#0;",
                                             "&amp;",
                                             "\xc3",
                                             "\xf0",
                                             "\xf7",
                                             "\x80",
                                             "\xed\xa0\x80",
                                             "<",
                                             ">",
                                             "\"",
                                             "&",
                                             "<a>",
                                             "</current>",
                                             "<!--",
                                             "]]>",
                                             "<?",
                                             "<!DOCTYPE x [<!ENTITY e 'x'>]>",
                                             "=",
                                             "/>",
                                             "serialized_object",
                                             "object_type",
                                             "audiosamplefile",
                                             "object_property_name",
                                             "\r\n",
                                             ""};
        return tokens[random.nextInt ((int) std::size (tokens))];
    }

    size_t position (const std::string& text) { return (size_t) random.nextInt ((int) text.size() + 1); }

    void mutateOnce (std::string& text)
    {
        switch (random.nextInt (8))
        {
            case 0: // flip a byte
                if (! text.empty())
                    text[position (text) % text.size()] = (char) random.nextInt (256);
                break;

            case 1: // insert a token
                text.insert (position (text), token());
                break;

            case 2: // replace an attribute value
            {
                const auto quote = text.find ("=\"", position (text));

                if (quote != std::string::npos)
                {
                    const auto end = text.find ('"', quote + 2);

                    if (end != std::string::npos)
                        text.replace (quote + 2, end - quote - 2, token());
                }
                break;
            }

            case 3: // cut a piece
            {
                const auto start = position (text);
                text.erase (start, (size_t) random.nextInt (64));
                break;
            }

            case 4: // repeat a piece, which can nest elements deeper
            {
                const auto start = position (text);
                const auto piece = text.substr (start, (size_t) random.nextInt (200));
                text.insert (position (text), piece);
                break;
            }

            case 5: // cut the end
                text.resize (position (text));
                break;

            case 6: // a lead byte at the very end
                text += "\xc3\xe2\xf0\xf7"[random.nextInt (4)];
                break;

            default: // leave the text alone: valid input must stay valid
                break;
        }
    }

    juce::Random random;
};

} // namespace ovftest
