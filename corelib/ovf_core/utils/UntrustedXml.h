#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ovf
{

/** XML that comes from outside (preset files, host chunks) is checked before
    juce::XmlDocument sees it: that parser recurses once per nesting level, so
    a file of a few hundred kilobytes of nested tags overflows the stack, and it
    expands DTD entities (and unknown entity names that start with "<") into
    further elements.

    Accepted is the plain XML that juce::XmlElement writes, and what a person
    might add by hand: an optional declaration, comments, processing
    instructions before the root element, elements with quoted attributes,
    text with the five standard and numeric character references, CDATA
    sections. A DOCTYPE, any other entity, a "<" inside an attribute value, a
    processing instruction inside an element (the parser loops forever on one
    that text follows), a tag that is not closed or a nesting deeper than
    maxDepth is refused. Text after the root element is ignored, as the
    parser ignores it. */
class UntrustedXml
{
public:
    /** Deep enough for any state this framework writes, shallow enough for
        the parser and the tree walks after it. */
    static constexpr int defaultMaxDepth = 64;

    /** True when the text is XML of the shape above with one root element
        nested no deeper than maxDepth. */
    static bool isPlainAndShallow (const juce::String& text, int maxDepth = defaultMaxDepth);

    /** The document's root element, or null when the check above refuses the
        text or the parser finds no element. Ill-formed UTF-8 in the text, and
        character references to no character (a lone surrogate, anything above
        U+10FFFF), come back as U+FFFD, and an attribute given twice keeps its
        first value: what is read is what is written back, as valid UTF-8. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth = defaultMaxDepth);
};

} // namespace ovf
