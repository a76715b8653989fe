#include "UntrustedXml.h"

#include "ValidUtf8.h"

#include <cstring>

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

/** Walks the text once and answers whether the parser may see it. Anything
    outside the accepted shape is refused rather than guessed at: the aim is
    that the parser never nests deeper than this walk has counted.

    The walk goes byte by byte up to the terminator: every byte it acts on is
    ASCII, and stepping over a multi-byte character as its lead byte claims
    would step past the end of text that is not valid UTF-8. */
class PlainXmlScanner
{
public:
    explicit PlainXmlScanner (const char* start) noexcept : p (start) {}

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

    /** At "&": only the standard entities and character numbers, so that no
        reference can expand into markup. */
    bool skipReference() noexcept
    {
        ++p;

        if (*p == '#')
        {
            ++p;
            const bool hex = *p == 'x' || *p == 'X';

            if (hex)
                ++p;

            int digits = 0;

            while (isDigit (*p, hex))
            {
                ++p;
                ++digits;
            }

            if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
                return false;

            ++p;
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
    bool scanAttributes (bool& opensContent) noexcept
    {
        for (;;)
        {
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

            if (! spaced || ! skipName())
                return false;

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
    bool scanContentUpToNextStartTag (int& depth) noexcept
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

    const char* p;
};

/** What the parser keeps but nothing can use as it stands: a character
    reference to a code point UTF-8 has no bytes for (a lone surrogate,
    anything above U+10FFFF), which the parser writes anyway, and an attribute
    given twice. Lookups find the first of two, but writing the element again
    keeps the last value, so what was read would not be what is written. */
void repairParsedElement (juce::XmlElement& element)
{
    if (element.isTextElement())
    {
        if (! ValidUtf8::isValid (element.getText()))
            element.setText (ValidUtf8::repair (element.getText()));

        return;
    }

    juce::StringArray names, values;
    bool repaired = false;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& name = element.getAttributeName (i);
        const auto& value = element.getAttributeValue (i);

        if (names.contains (name))
        {
            repaired = true;
            continue;
        }

        const bool valid = ValidUtf8::isValid (value);
        repaired = repaired || ! valid;
        names.add (name);
        values.add (valid ? value : ValidUtf8::repair (value));
    }

    if (repaired)
    {
        element.removeAllAttributes();

        for (int i = 0; i < names.size(); ++i)
            element.setAttribute (names[i], values[i]);
    }

    for (auto* child : element.getChildIterator())
        repairParsedElement (*child);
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

    if (! isPlainAndShallow (validText, maxDepth))
        return nullptr;

    auto xml = juce::XmlDocument::parse (validText);

    if (xml != nullptr)
        repairParsedElement (*xml);

    return xml;
}

} // namespace ovf
