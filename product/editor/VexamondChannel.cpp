/*
 * Builds one channel's strip: two toggles that bind themselves to store attributes named after the
 * side, so "l" gives "channel_l_on" and "channel_l_phase". The on/off button keeps a reference to
 * its strip and reads side and mode from it at each paint, which is why the strip owns both
 * buttons and must outlive them. The mode comes from outside through setMode.
 */
#include "VexamondChannel.h"

#include "InputRoutingMode.h"

namespace
{
/** The hovered look: a tenth of black or white laid over the fill. */
juce::Colour hovered (juce::Colour colour, bool isHighlighted)
{
    return isHighlighted ? colour.contrasting (0.1f) : colour;
}
} // namespace

VexamondChannel::FlatButton::FlatButton (VexamondChannel& owner) : juce::Button ({}), strip (owner)
{
    setClickingTogglesState (true);
}

juce::String VexamondChannel::FlatButton::getLetter() const
{
    const bool left = strip.getSide() == "l";

    // setMode only stores the number, so a new letter shows once the caller repaints the strip.
    // Modes other than the two mid/side ones, mono and swap included, keep L and R.
    switch (strip.getMode())
    {
        case inputRoutingMidSide:
            return left ? "M" : "S";
        case inputRoutingSideMid:
            return left ? "S" : "M";
        default:
            return left ? "L" : "R";
    }
}

void VexamondChannel::FlatButton::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto sideColour = juce::Colour (strip.getSide() == "l" ? 0xfff0b664 : 0xff16b1ff);
    const auto fill = getToggleState() ? sideColour : juce::Colour (0xff808080);

    g.setColour (hovered (fill, isHighlighted));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    g.setColour (juce::Colour (0xff000000));
    g.drawText (getLetter(), getLocalBounds().reduced (2), juce::Justification::centred, true);
}

//==============================================================================
VexamondChannel::PhaseButton::PhaseButton() : juce::Button ({})
{
    setClickingTogglesState (true);
    setTooltip ("Inverts the phase");
}

void VexamondChannel::PhaseButton::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto fill = juce::Colour (getToggleState() ? 0xffff0000 : 0xff808080);

    g.setColour (hovered (fill, isHighlighted));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    // Centres a 7-pixel circle, at 8.5 across in a 24-pixel button; the slash runs one pixel past
    // the circle's box at both ends.
    const auto ex = (float) (getWidth() - 7) / 2.0f;
    const auto ey = (float) (getHeight() - 7) / 2.0f;
    g.setColour (juce::Colour (0xff000000));
    g.drawEllipse (ex, ey, 7.0f, 7.0f, 1.0f);
    g.drawLine (ex - 1.0f, ey + 8.0f, ex + 8.0f, ey - 1.0f, 1.0f);
}

//==============================================================================
VexamondChannel::VexamondChannel (const ovf::ObjConfig& config, ovf::UiDefinition& definition,
                                  const juce::String& sideName)
    : side (sideName)
{
    // The trailing *this is the strip reference that FlatButton's constructor takes.
    onOffButton = std::make_unique<ovf::PluginParameterButton<FlatButton>> (config, definition,
                                                                            "channel_" + side + "_on", *this);
    phaseButton = std::make_unique<ovf::PluginParameterButton<PhaseButton>> (config, definition,
                                                                             "channel_" + side + "_phase");
    addAndMakeVisible (*onOffButton);
    addAndMakeVisible (*phaseButton);
}

VexamondChannel::~VexamondChannel()
{
    phaseButton.reset();
    onOffButton.reset();
}

void VexamondChannel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int onOffWidth = juce::jmin (w, 24);
    // The phase button gets only what the on/off button leaves, so the two never overlap: a width
    // of 60 gives 24 and 24 with 12 between, a width of 30 gives 24 and 6.
    const int phaseWidth = juce::jmin (w - onOffWidth, 24);

    onOffButton->setBounds (0, 0, onOffWidth, h);
    phaseButton->setBounds (w - phaseWidth, 0, phaseWidth, h);
}
