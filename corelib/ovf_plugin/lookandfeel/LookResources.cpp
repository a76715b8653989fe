/*
 * Turns the fonts and logos compiled into the binary into typefaces, images and drawables. The
 * LookResources constructor decodes its whole set at once, and SharedResourcePointer keeps that
 * one instance alive while anyone refers to it. The Font Awesome 5 getters stand apart: their
 * faces sit in function-local statics, so they outlast any LookResources.
 */
#include "LookResources.h"

#include "EmbeddedTypeface.h"

#include <OvfBinaryData.h>

namespace ovf
{

namespace
{
juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    return makeEmbeddedTypeface (data, static_cast<size_t> (size));
}

std::unique_ptr<juce::Drawable> makeDrawable (const char* data, int size)
{
    return juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
}

/** The packaged icon font has one face; every Font Awesome 5 style is drawn
    with it, since the icons the editor uses keep their code points. */
juce::Typeface::Ptr makeFontAwesome5()
{
    return makeTypeface (OvfBinaryData::FontAwesome_otf, OvfBinaryData::FontAwesome_otfSize);
}
} // namespace

LookResources::LookResources()
{
    openSansRegular =
        makeTypeface (OvfBinaryData::OpenSansRegular_ttf, OvfBinaryData::OpenSansRegular_ttfSize);
    openSansBold = makeTypeface (OvfBinaryData::OpenSansBold_ttf, OvfBinaryData::OpenSansBold_ttfSize);
    openSansSemiBold =
        makeTypeface (OvfBinaryData::OpenSansSemibold_ttf, OvfBinaryData::OpenSansSemibold_ttfSize);
    fontAwesome = makeTypeface (OvfBinaryData::FontAwesome_otf, OvfBinaryData::FontAwesome_otfSize);

    logoImageA = juce::ImageFileFormat::loadFrom (OvfBinaryData::logo_a_png, OvfBinaryData::logo_a_pngSize);
    logoImageB = juce::ImageFileFormat::loadFrom (OvfBinaryData::logo_b_png, OvfBinaryData::logo_b_pngSize);

    logoDrawingA = makeDrawable (OvfBinaryData::logo_a_svg, OvfBinaryData::logo_a_svgSize);
    logoDrawingB = makeDrawable (OvfBinaryData::logo_b_svg, OvfBinaryData::logo_b_svgSize);
    // The drawable is null when the SVG data can't be parsed, hence the check. Only the vector
    // form of logo B is recoloured; logoImageB keeps its pixels as decoded.
    if (logoDrawingB != nullptr)
        logoDrawingB->replaceColour (juce::Colours::black, juce::Colours::white);
}

LookResources::~LookResources() = default;

void drawIconText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                   juce::Colour colour)
{
    // Holds a reference for the whole call, so the typeface stays valid while drawing. If nobody
    // else holds one, the fonts and logos are decoded here and released again on return.
    SharedLookResources resources;
    juce::Graphics::ScopedSaveState state (g);
    g.setFont (juce::Font (resources->fontAwesome));
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centred, false);
}

juce::Typeface::Ptr getFontAwesome5Light()
{
    // Built by the first caller, with C++ guarding against concurrent initialisation; each getter
    // has its own static.
    static const juce::Typeface::Ptr face = makeFontAwesome5();
    return face;
}

juce::Typeface::Ptr getFontAwesome5Solid()
{
    static const juce::Typeface::Ptr face = makeFontAwesome5();
    return face;
}

juce::Typeface::Ptr getFontAwesome5Regular()
{
    static const juce::Typeface::Ptr face = makeFontAwesome5();
    return face;
}

} // namespace ovf
