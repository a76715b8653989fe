/*
 * Tests a reader for XML text from outside that checks the text before handing it to the JUCE
 * parser. isPlainAndShallow decides from the text alone whether it is plain XML within a nesting
 * limit, and parse returns nullptr for what is refused. The fixed cases pin down which texts pass,
 * where the depth limit lies, and how ill-formed UTF-8 and repeated attributes are read. The fuzz
 * test at the end then measures parsed random texts with depthOf and holdsOnlyValidUtf8.
 */
#include <ovf_core/utils/UntrustedXml.h>
#include <ovf_core/utils/ValidUtf8.h>
#include <support/FuzzInput.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using ovf::UntrustedXml;

namespace
{
// Puts each element inside the one before, so nested (2) gives <n i="0"><n i="1"></n></n>, which
// is 2 deep.
juce::String nested (int depth)
{
    juce::String text;

    for (int i = 0; i < depth; ++i)
        text << "<n i=\"" << i << "\">";

    for (int i = 0; i < depth; ++i)
        text << "</n>";

    return text;
}

// Counts levels of elements: 1 for an element without child elements. Text nodes are left out, as
// they add no nesting.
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

    // Twelve attributes do not fit in 60 characters, so the writer breaks the tag over several
    // lines, and with CRLF line ends.
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;

    // Besides JUCE's own output these hold what the JUCE parser tolerates though strict XML does
    // not: a comment before the declaration, names that begin with a digit, and stray text after
    // the root element.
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
        // The check and the parser are asserted separately, because a text the check lets through
        // is of use only if the parser can read it too.
        EXPECT_TRUE (UntrustedXml::isPlainAndShallow (text)) << text;
        EXPECT_NE (nullptr, UntrustedXml::parse (text)) << text;
    }
}

TEST (UntrustedXmlTest, RefusesWhatCouldNestDeeplyOrIsNotPlainXml)
{
    // The DOCTYPE case nests through an entity whose elements would appear only on expansion, and
    // the two after it hide tags or unknown names in a reference. The others are unclosed,
    // misplaced or malformed markup, or text without any element.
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
    // The limit itself is still allowed: with a limit of 3, three nested elements pass and four do
    // not.
    const auto limit = UntrustedXml::defaultMaxDepth;

    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (nested (limit)));
    EXPECT_FALSE (UntrustedXml::isPlainAndShallow (nested (limit + 1)));
    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (nested (3), 3));
    EXPECT_FALSE (UntrustedXml::isPlainAndShallow (nested (4), 3));

    // Empty elements and closed siblings do not add up.
    std::string wide ("<root>");

    for (int i = 0; i < 10000; ++i)
        wide += "<leaf/><pair></pair>";

    // The root now has 20000 children, yet the text is only 2 deep, which is just the limit passed
    // below.
    wide += "</root>";
    EXPECT_TRUE (UntrustedXml::isPlainAndShallow (juce::String (wide), 2));

    // Far too deep for the parser's stack: refused without parsing.
    std::string deep;

    for (int i = 0; i < 1000000; ++i)
        deep += "<a>";

    EXPECT_EQ (nullptr, UntrustedXml::parse (juce::String (deep)));
}

// The bytes have to reach the string as they are, ill-formed ones included, or the UTF-8 tests
// below would have nothing to find.
juce::String fromBytes (const std::string& raw)
{
    return juce::String::fromUTF8 (raw.data(), (int) raw.size());
}

/** Every attribute value and text in the element is valid UTF-8. */
bool holdsOnlyValidUtf8 (const juce::XmlElement& element)
{
    // A text element has neither attributes nor children, so its text is all there is to check.
    if (element.isTextElement())
        return ovf::ValidUtf8::isValid (element.getText());

    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (! ovf::ValidUtf8::isValid (element.getAttributeValue (i)))
            return false;

    for (auto* child : element.getChildIterator())
        if (! holdsOnlyValidUtf8 (*child))
            return false;

    return true;
}

TEST (UntrustedXmlTest, InvalidUtf8IsReadInPlaceAndComesBackValid)
{
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string fffd = "\xef\xbf\xbd";
    // A lead byte announces more bytes than follow here, so a reader that trusted it would swallow
    // the "<" or the quote behind it and miss the end of the text or attribute. The numeric
    // references name a surrogate (55296 is 0xD800), a value just past U+10FFFF, zero and a number
    // too large for 32 bits; each becomes one U+FFFD.
    const struct
    {
        const char* label;
        std::string text;
        std::string attribute, content; // expected, when accepted
    } accepted[] = {
        {"lead byte before an end tag", "<r>\xf0</r>", "", fffd},
        {"lead byte before a closing quote", "<r a=\"\xe2\"/>", fffd, ""},
        {"lead byte before a comment's end", "<r><!-- \xf7--></r>", "", ""},
        {"character references to no character", "<r a=\"&#55296;\">&#x110000;&#0;&#99999999999;</r>", fffd,
         fffd + fffd + fffd},
    };

    for (const auto& c : accepted)
    {
        SCOPED_TRACE (c.label);
        auto xml = UntrustedXml::parse (fromBytes (c.text));
        ASSERT_NE (xml, nullptr);
        // Compared as bytes, so that the result does not depend on how juce::String compares
        // characters.
        EXPECT_EQ (std::string (xml->getStringAttribute ("a").toRawUTF8()), c.attribute);
        EXPECT_EQ (std::string (xml->getAllSubText().toRawUTF8()), c.content);
    }

    // A lead byte just before the terminator, at each alignment of the text's
    // end in its allocation: nothing may be read past the terminator.
    for (const char* lead : {"\xc3", "\xe2", "\xf0", "\xf7"})
        for (const char* context : {"<r>", "<r a=\"", "<?xml version=\"", "<r><!--", "<r><![CDATA["})
            for (int padding = 0; padding < 4; ++padding)
            {
                // Each text stops inside an element, attribute, declaration, comment or CDATA
                // section, so refusal is the right answer for all of them.
                const auto text = std::string (context) + std::string ((size_t) padding, 'x') + lead;
                SCOPED_TRACE (text);
                EXPECT_FALSE (UntrustedXml::isPlainAndShallow (fromBytes (text)));
                EXPECT_EQ (UntrustedXml::parse (fromBytes (text)), nullptr);
            }
}

TEST (UntrustedXmlTest, AnAttributeGivenTwiceIsReadAndWrittenAsItsFirst)
{
    // Lookups find the first; a state tree made from the element would keep
    // both and write the last.
    auto xml = UntrustedXml::parse ("<r a=\"1\" b=\"2\" a=\"3\"><c d=\"4\" d=\"5\"/></r>");
    // Repeats an attribute in the root and in a child, so that the clean-up has to reach nested
    // elements too.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<r a=\"1\" b=\"2\"><c d=\"4\"/></r>");
}

/** Random soups of the characters that matter: whatever the check accepts,
    the parser reads without nesting deeper than the limit, and what it reads
    is valid UTF-8. Invalid bytes, often at the very end, walk the check to
    the terminator in every state it has. */
TEST (UntrustedXmlFuzzTest, AcceptedTextNeverParsesDeeperThanTheLimit)
{
    // Whole tags make well-formed texts likely enough, while loose quotes, brackets and comment or
    // CDATA marks switch the reader's state at odd places. "<c x=\"" leaves its quote open, so the
    // pieces after it land in an attribute value. The last six pieces are a reference to a
    // surrogate and bytes that are ill-formed or cut short.
    const char* const pieces[] = {"<a>",      "</a>", "<b/>", "<c x=\"",   "\">",         "\"/>",     "'",
                                  "\"",       "<",    ">",    "/",         "&",           "&amp;",    "&lt;",
                                  ";",        "<!--", "-->",  "<![CDATA[", "]]>",         "<?",       "?>",
                                  "=",        " ",    "t",    "&<a>;",     "<!DOCTYPE",   "&#55296;", "\xc3",
                                  "\xe2\x82", "\xf0", "\xf7", "\x80",      "\xed\xa0\x80"};
    const char* const leads[] = {"\xc3", "\xe2", "\xf0", "\xf7"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    juce::Random random (1234);
    int accepted = 0;

    const int rounds = ovftest::fuzzCaseCount (200000);

    for (int round = 0; round < rounds; ++round)
    {
        std::string soup ("<r>");
        const int length = random.nextInt (40);

        for (int i = 0; i < length; ++i)
            soup += pieces[random.nextInt ((int) std::size (pieces))];

        // About half the texts get their closing tag; without one only a "</r>" is missing, and
        // the text has to be refused at its end.
        if (random.nextBool())
            soup += "</r>";

        if (random.nextInt (4) == 0)
            soup += leads[random.nextInt ((int) std::size (leads))];

        const auto text = fromBytes (soup);
        // Limits of 1 to 4 are low enough for short random texts to go over them.
        const int limit = 1 + random.nextInt (4);

        // The check walks the raw bytes; parse walks them repaired.
        UntrustedXml::isPlainAndShallow (text, limit);
        // Only this result is judged. The answer of the call above is dropped, since the raw and
        // the repaired text need not be judged alike.
        auto xml = UntrustedXml::parse (text, limit);

        if (xml == nullptr)
            continue;

        ++accepted;
        EXPECT_LE (depthOf (*xml), limit) << text;
        EXPECT_TRUE (holdsOnlyValidUtf8 (*xml)) << text;
    }

    // Without this the test would also pass if everything were refused, as the two expectations
    // above would never run.
    EXPECT_GT (accepted, 100) << "the soup should hold some well-formed documents";
}

} // namespace
