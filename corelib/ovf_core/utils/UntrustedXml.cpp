#include "UntrustedXml.h"

#include <cstring>

namespace ovf
{

namespace
{
bool isNameChar (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

bool isSpace (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** Walks the text once and answers whether the parser may see it. Anything
    outside the accepted shape is refused rather than guessed at: the aim is
    that the parser never nests deeper than this walk has counted. */
class PlainXmlScanner
{
public:
    explicit PlainXmlScanner (juce::String::CharPointerType start) noexcept : p (start) {}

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
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (literal),
                                                      (int) std::strlen (literal)) == 0;
    }

    bool skipPast (const char* literal) noexcept
    {
        const auto index = p.indexOf (juce::CharPointer_ASCII (literal));

        if (index < 0)
            return false;

        p += index + (int) std::strlen (literal);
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

            while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'))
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

    juce::String::CharPointerType p;
};
} // namespace

bool UntrustedXml::isPlainAndShallow (const juce::String& text, int maxDepth)
{
    return PlainXmlScanner (text.getCharPointer()).scanDocument (maxDepth);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const juce::String& text, int maxDepth)
{
    if (! isPlainAndShallow (text, maxDepth))
        return nullptr;

    return juce::XmlDocument::parse (text);
}

} // namespace ovf
