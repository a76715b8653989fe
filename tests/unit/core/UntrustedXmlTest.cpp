#include <ovf_core/utils/UntrustedXml.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using ovf::UntrustedXml;

namespace
{
juce::String nested (int depth)
{
    juce::String text;

    for (int i = 0; i < depth; ++i)
        text << "<n i=\"" << i << "\">";

    for (int i = 0; i < depth; ++i)
        text << "</n>";

    return text;
}

int depthOf (const juce::XmlElement& element)
{
    int deepest = 0;

    for (auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepest = juce::jmax (deepest, depthOf (*child));

    return deepest + 1;
}

TEST (UntrustedXmlTest, AcceptsWhatJuceWritesAndWhatAPersonAdds)
{
    juce::XmlElement state ("current");
    state.setAttribute ("name", juce::String::fromUTF8 ("A \"quoted\" <name> & more \xc3\xa9"));
    auto* routing = state.createNewChildElement ("other")->createNewChildElement ("input_routing");

    for (int i = 0; i < 12; ++i)
        routing->setAttribute ("property_" + juce::String (i), i);

    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;

    const juce::String accepted[] = {
        state.toString (format),
        state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
        "<current/>",
        "<!-- saved by hand --><?xml version='1.0'?>\n<current a='1' b = \"2\"/>\n",
        "<current>text &amp; &#233; &#x20AC;<![CDATA[<not a tag>]]><!-- <x> --> text</current>",
        "<current><a/></current> trailing text the parser ignores <",
        "<0><1><2 value=\"3\"/></1></0>",
    };

    for (const auto& text : accepted)
    {
        EXPECT_TRUE (UntrustedXml::isPlainAndShallow (text)) << text;
        EXPECT_NE (nullptr, UntrustedXml::parse (text)) << text;
    }
}

TEST (UntrustedXmlTest, RefusesWhatCouldNestDeeplyOrIsNotPlainXml)
{
    const juce::String refused[] = {
        {},
        "   \r\n",
        "just text",
        "<?xml version=\"1.0\"?>",
        "<!DOCTYPE current [<!ENTITY e \"<a><a></a></a>\">]><current>&e;</current>",
        "<current>&<a><a></a></a>;</current>",
        "<current a=\"&unknown;\"/>",
        "<current a=\"<\"/>",
        "<current a=1/>",
        "<current a=\"1\"b=\"2\"/>",
        "<current \"><a><a>\"/>",
        "<current>",
        "<current><a></current>",
        "<current><!-- unterminated </current>",
        "< current/>",
        "<current/ >",
        "<current>&#;</current>",
        "<current>&#x123456789;</current>",
        "<current>text<?pi?>text</current>", // the parser would never return
    };

    for (const auto& text : refused)
    {
        EXPECT_FALSE (UntrustedXml::isPlainAndShallow (text)) << text;
        EXPECT_EQ (nullptr, UntrustedXml::parse (text)) << text;
    }
}

TEST (UntrustedXmlTest, DepthLimitCountsNestingNotSiblings)
{
    const auto limit = UntrustedXml::defaultMaxDepth;

    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (nested (limit)));
    EXPECT_FALSE (UntrustedXml::isPlainAndShallow (nested (limit + 1)));
    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (nested (3), 3));
    EXPECT_FALSE (UntrustedXml::isPlainAndShallow (nested (4), 3));

    // Empty elements and closed siblings do not add up.
    std::string wide ("<root>");

    for (int i = 0; i < 10000; ++i)
        wide += "<leaf/><pair></pair>";

    wide += "</root>";
    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (juce::String (wide), 2));

    // Far too deep for the parser's stack: refused without parsing.
    std::string deep;

    for (int i = 0; i < 1000000; ++i)
        deep += "<a>";

    EXPECT_EQ (nullptr, UntrustedXml::parse (juce::String (deep)));
}

/** Random soups of the characters that matter: whatever the check accepts,
    the parser reads without nesting deeper than the limit. */
TEST (UntrustedXmlFuzzTest, AcceptedTextNeverParsesDeeperThanTheLimit)
{
    const char* const pieces[] = {"<a>", "</a>", "<b/>", "<c x=\"",   "\">",      "\"/>",  "'",
                                  "\"",  "<",    ">",    "/",         "&",        "&amp;", "&lt;",
                                  ";",   "<!--", "-->",  "<![CDATA[", "]]>",      "<?",    "?>",
                                  "=",   " ",    "t",    "&<a>;",     "<!DOCTYPE"};
    juce::Random random (1234);
    int accepted = 0;

    for (int round = 0; round < 200000; ++round)
    {
        juce::String text ("<r>");
        const int length = random.nextInt (40);

        for (int i = 0; i < length; ++i)
            text << pieces[random.nextInt ((int) std::size (pieces))];

        if (random.nextBool())
            text << "</r>";

        const int limit = 1 + random.nextInt (4);

        if (! UntrustedXml::isPlainAndShallow (text, limit))
            continue;

        ++accepted;

        if (auto xml = UntrustedXml::parse (text, limit))
        {
            EXPECT_LE (depthOf (*xml), limit) << text;
        }
    }

    EXPECT_GT (accepted, 100) << "the soup should hold some well-formed documents";
}

} // namespace
