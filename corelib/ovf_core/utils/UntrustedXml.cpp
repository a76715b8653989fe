#include "UntrustedXml.h"

#include "ValidUtf8.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ovf
{

namespace
{
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit (char c, bool hex) noexcept
{
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

/** A piece of the text to replace before the parser sees it. */
struct TextEdit
{
    size_t start, end;
    const char* replacement;
};

/** Walks the text once and answers whether the parser may see it. Anything
    outside the accepted shape is refused rather than guessed at: the aim is
    that the parser never nests deeper than this walk has counted.

    The walk goes byte by byte up to the terminator: every byte it acts on is
    ASCII, and stepping over a multi-byte character as its lead byte claims
    would step past the end of text that is not valid UTF-8.

    Two things the parser would keep but nothing can use as they stand are
    noted as edits: a character reference to no character (a lone surrogate,
    anything above U+10FFFF, zero), which the parser would write as bytes no
    UTF-8 reader accepts (or, past 2^31, overflow on), becomes U+FFFD; and an
    attribute given twice loses the second: lookups find the first, but
    writing the element again would keep the last value. */
class PlainXmlScanner
{
public:
    explicit PlainXmlScanner (const char* start, std::vector<TextEdit>* editsToMake = nullptr) noexcept
        : begin (start), p (start), edits (editsToMake)
    {
    }

    bool scanDocument (int maxDepth)
    {
        if (! skipMiscellany() || *p != '<' || ! isNameChar (p[1]))
            return false;

        int depth = 0;

        for (;;)
        {
            // At the "<" of a start tag. An empty element costs the parser a
            // level as well.
            if (depth >= maxDepth)
                return false;

            ++p;
            skipName();
            bool opensContent = false;

            if (! scanAttributes (opensContent))
                return false;

            if (opensContent)
                ++depth;

            if (depth == 0)
                return true;

            if (! scanContentUpToNextStartTag (depth))
                return false;

            if (depth == 0)
                return true;
        }
    }

private:
    bool startsWith (const char* literal) const noexcept
    {
        return std::strncmp (p, literal, std::strlen (literal)) == 0;
    }

    bool skipPast (const char* literal) noexcept
    {
        const auto* found = std::strstr (p, literal);

        if (found == nullptr)
            return false;

        p = found + std::strlen (literal);
        return true;
    }

    void skipSpace() noexcept
    {
        while (isSpace (*p))
            ++p;
    }

    bool skipName() noexcept
    {
        if (! isNameChar (*p))
            return false;

        while (isNameChar (*p))
            ++p;

        return true;
    }

    /** Comments, processing instructions (the declaration among them) and
        white space before the root element. */
    bool skipMiscellany() noexcept
    {
        for (;;)
        {
            skipSpace();

            if (startsWith ("<!--"))
            {
                p += 4;

                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                p += 2;

                if (! skipPast ("?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    void addEdit (const char* start, const char* end, const char* replacement)
    {
        if (edits != nullptr)
            edits->push_back ({(size_t) (start - begin), (size_t) (end - begin), replacement});
    }

    /** At "&": only the standard entities and character numbers, so that no
        reference can expand into markup. */
    bool skipReference()
    {
        const auto* start = p;
        ++p;

        if (*p == '#')
        {
            ++p;
            const bool hex = *p == 'x' || *p == 'X';

            if (hex)
                ++p;

            int digits = 0;
            uint64_t code = 0;

            while (isDigit (*p, hex))
            {
                code = code * (hex ? 16u : 10u) + (uint64_t) juce::CharacterFunctions::getHexDigitValue (*p);
                ++p;
                ++digits;
            }

            if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
                return false;

            ++p;

            if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                addEdit (start, p, "&#xFFFD;");

            return true;
        }

        for (auto* entity : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        {
            if (startsWith (entity))
            {
                p += (int) std::strlen (entity);
                return true;
            }
        }

        return false;
    }

    /** After the tag name: attributes, then "/>" or ">". */
    bool scanAttributes (bool& opensContent)
    {
        // Clearing costs the table's size: a table grown by one element with
        // very many attributes is dropped rather than cleared for every
        // element after it.
        if (names.bucket_count() > 64)
            names = {};
        else
            names.clear();

        for (;;)
        {
            const auto* attributeStart = p;
            const bool spaced = isSpace (*p);
            skipSpace();

            if (*p == '/')
            {
                ++p;

                if (*p != '>')
                    return false;

                ++p;
                opensContent = false;
                return true;
            }

            if (*p == '>')
            {
                ++p;
                opensContent = true;
                return true;
            }

            const auto* nameStart = p;

            if (! spaced || ! skipName())
                return false;

            const bool repeated =
                ! names.insert (std::string_view (nameStart, (size_t) (p - nameStart))).second;
            skipSpace();

            if (*p != '=')
                return false;

            ++p;
            skipSpace();
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            ++p;

            for (;;)
            {
                const auto c = *p;

                if (c == 0 || c == '<')
                    return false;

                if (c == quote)
                {
                    ++p;

                    if (repeated)
                    {
                        removeEditsFrom (attributeStart);
                        addEdit (attributeStart, p, "");
                    }

                    break;
                }

                if (c == '&')
                {
                    if (! skipReference())
                        return false;

                    continue;
                }

                ++p;
            }
        }
    }

    /** Text, comments, CDATA and end tags, until the "<" of the next start
        tag or until the root element ends (depth 0). A processing instruction
        is refused here: followed by text, it sends the parser round in
        circles. */
    bool scanContentUpToNextStartTag (int& depth)
    {
        for (;;)
        {
            const auto c = *p;

            if (c == 0)
                return false;

            if (c == '&')
            {
                if (! skipReference())
                    return false;

                continue;
            }

            if (c != '<')
            {
                ++p;
                continue;
            }

            if (startsWith ("<!--"))
            {
                p += 4;

                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                p += 9;

                if (! skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("</"))
            {
                p += 2;

                if (! skipName())
                    return false;

                skipSpace();

                if (*p != '>')
                    return false;

                ++p;

                if (--depth == 0)
                    return true;
            }
            else if (isNameChar (p[1]))
            {
                return true;
            }
            else
            {
                return false;
            }
        }
    }

    void removeEditsFrom (const char* start)
    {
        while (edits != nullptr && ! edits->empty() && edits->back().start >= (size_t) (start - begin))
            edits->pop_back();
    }

    const char* const begin;
    const char* p;
    std::vector<TextEdit>* edits;
    std::unordered_set<std::string_view> names;
};

juce::String applyEdits (const juce::String& text, const std::vector<TextEdit>& edits)
{
    const auto* bytes = text.toRawUTF8();
    juce::MemoryOutputStream edited;
    size_t done = 0;

    for (const auto& edit : edits)
    {
        edited.write (bytes + done, edit.start - done);
        edited << edit.replacement;
        done = edit.end;
    }

    edited << (bytes + done);
    return edited.toUTF8();
}

} // namespace

bool UntrustedXml::isPlainAndShallow (const juce::String& text, int maxDepth)
{
    return PlainXmlScanner (text.toRawUTF8()).scanDocument (maxDepth);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const juce::String& text, int maxDepth)
{
    // The parser walks by characters as their lead bytes claim them.
    const auto validText = ValidUtf8::repair (text);
    std::vector<TextEdit> edits;

    if (! PlainXmlScanner (validText.toRawUTF8(), &edits).scanDocument (maxDepth))
        return nullptr;

    return juce::XmlDocument::parse (edits.empty() ? validText : applyEdits (validText, edits));
}

} // namespace ovf
