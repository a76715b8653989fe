/*
 * Draws the product's two-state button images in code. A resource name is looked up in a small
 * table that gives the width and the text, and both states are drawn into one image.
 */
#include "ButtonImages.h"

#include "ProductFonts.h"

namespace
{
struct ButtonImageShape
{
    const char* resourceName;
    int width;
    const char* text;
};

// Until the embedded images are linked in, each button image is drawn here at
// its own size, in the same two-state layout.
const ButtonImageShape shapes[] = {
    {"btn_inputrouting_png", 145, "INPUT ROUTING"},
    {"btn_LFO_png", 127, "LFO"},
    {"btn_bassbypass_png", 127, "BASS BYPASS"},
    {"btn_effect_png", 111, "EFFECT"},
};

constexpr int imageHeight = 58;

juce::Image drawTwoStateImage (const ButtonImageShape& shape)
{
    // Cleared to transparent, so the area outside the rounded corners stays see-through.
    juce::Image image (juce::Image::ARGB, shape.width, imageHeight, true);
    juce::Graphics g (image);
    const int half = imageHeight / 2;

    // Fill colour, then text colour; the first pair is "off" and the second "on".
    const std::pair<juce::Colour, juce::Colour> states[] = {
        {juce::Colour (0xff1a1a1a), juce::Colour (0xff808080)},
        {juce::Colour (0xff4682b4), juce::Colour (0xffffffff)}};

    for (int state = 0; state < 2; ++state)
    {
        // The height of 58 gives halves of 29, so "off" starts at y 0 and "on" at y 29.
        const juce::Rectangle<int> area (0, state * half, shape.width, half);
        g.setColour (states[state].first);
        g.fillRoundedRectangle (area.reduced (1).toFloat(), 3.0f);
        g.setColour (states[state].second);
        g.setFont (ProductFonts().regular (14.0f));
        g.drawText (shape.text, area, juce::Justification::centred, false);
    }

    return image;
}
} // namespace

juce::Image loadButtonImage (const juce::String& resourceName)
{
    // Each call draws a new image, as nothing is cached.
    for (auto& shape : shapes)
        if (resourceName == shape.resourceName)
            return drawTwoStateImage (shape);

    return {};
}
