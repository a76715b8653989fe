/*
 * Turns an embedded SVG word mark into one shared drawable and paints recoloured copies of it.
 * getProductLogoDrawable runs the text through parseProductLogo on its first call, and the result
 * can go straight to drawDrawableFitted, which accepts the empty pointer of a failed parse.
 */
#include "ProductLogoDrawable.h"

namespace
{
// Filled outlines only: no text nodes, so no font is needed to draw it.
const char* const wordMarkSvg = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="187" height="25" viewBox="0 0 187 25">
<path fill="#000000" fill-rule="evenodd" d="M0 0 L4.5 0 L10 18.5 L15.5 0 L20 0 L12.2 25 L7.8 25Z"/>
<path fill="#000000" fill-rule="evenodd" d="M23.86 0 L43.86 0 L43.86 4 L27.86 4 L27.86 10.5 L40.86 10.5 L40.86 14.5 L27.86 14.5 L27.86 21 L43.86 21 L43.86 25 L23.86 25Z"/>
<path fill="#000000" fill-rule="evenodd" d="M47.71 0 L52.51 0 L57.71 8.6 L62.91 0 L67.71 0 L60.11 12.5 L67.71 25 L62.91 25 L57.71 16.4 L52.51 25 L47.71 25 L55.31 12.5Z"/>
<path fill="#000000" fill-rule="evenodd" d="M79.37 0 L83.77 0 L91.57 25 L87.17 25 L85.47 19 L77.67 19 L75.97 25 L71.57 25ZM81.57 5.2 L84.37 15 L78.77 15Z"/>
<path fill="#000000" fill-rule="evenodd" d="M95.43 25 L95.43 0 L99.93 0 L105.43 11 L110.93 0 L115.43 0 L115.43 25 L111.43 25 L111.43 8.5 L107.03 17 L103.83 17 L99.43 8.5 L99.43 25Z"/>
<path fill="#000000" fill-rule="evenodd" d="M123.29 0 L135.29 0 L139.29 4 L139.29 21 L135.29 25 L123.29 25 L119.29 21 L119.29 4ZM125.29 4 L133.29 4 L135.29 6 L135.29 19 L133.29 21 L125.29 21 L123.29 19 L123.29 6Z"/>
<path fill="#000000" fill-rule="evenodd" d="M143.14 25 L143.14 0 L147.64 0 L159.14 17.5 L159.14 0 L163.14 0 L163.14 25 L158.64 25 L147.14 7.5 L147.14 25Z"/>
<path fill="#000000" fill-rule="evenodd" d="M167 0 L181 0 L187 6 L187 19 L181 25 L167 25ZM171 4 L179.5 4 L183 7.5 L183 17.5 L179.5 21 L171 21Z"/>
</svg>
)svg";
} // namespace

std::shared_ptr<juce::Drawable> parseProductLogo (const juce::String& svgText)
{
    auto xml = juce::parseXML (svgText);

    // parseXML returns null for malformed text; well-formed XML with another root element is
    // turned away here as well.
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return {};

    auto drawable = juce::Drawable::createFromSVG (*xml);

    // A dynamic_cast of null is null, so this one test covers both a failed conversion and a
    // drawable of another kind.
    if (dynamic_cast<juce::DrawableComposite*> (drawable.get()) == nullptr)
        return {};

    return std::shared_ptr<juce::Drawable> (drawable.release());
}

// A failed parse is kept too: later calls return the same empty pointer and do not try again.
std::shared_ptr<juce::Drawable> getProductLogoDrawable()
{
    // Made once under the language's thread-safe static initialisation and
    // never replaced, so every editor of the module draws the same one.
    static const std::shared_ptr<juce::Drawable> drawable = parseProductLogo (wordMarkSvg);
    return drawable;
}

void drawDrawableFitted (juce::Graphics& g, const std::shared_ptr<juce::Drawable>& drawable,
                         juce::Rectangle<float> area, juce::Colour colour)
{
    if (drawable == nullptr)
        return;

    // The drawable is shared, so only a copy may be recoloured; changing the original would leave
    // no black to replace for the next colour.
    auto copy = drawable->createCopy();
    copy->replaceColour (juce::Colours::black, colour);
    // Keeps the proportions: the 187 by 25 mark in an area of 374 by 100 is drawn 374 by 50, with
    // 25 free above and below.
    copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
