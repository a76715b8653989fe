/*
 * Shows a slider's value in a dark band that each drag movement lays out again, raises and keeps
 * alive for a further 750 ms. The band takes its place from its parent, so it must be a child of
 * the slider before a value is shown.
 */
#include "PopupKnobValue.h"

#include "LookAndFeelOV.h"

namespace ovf
{

PopupKnobValue::PopupKnobValue()
{
    setName ("KnobPopupValue");
    setInterceptsMouseClicks (false, false);
}

PopupKnobValue::~PopupKnobValue()
{
    stopTimer();
}

juce::Rectangle<int> PopupKnobValue::getBandWithin (int sliderWidth, int sliderHeight)
{
    // A 60 by 50 slider has an inner height of 46, which gives a centring of 16 and the band {2,
    // 18, 56, 14}. On very low sliders centring turns negative, so the band may start above the
    // slider.
    const int innerWidth = sliderWidth < 5 ? 0 : sliderWidth - 4;
    const int innerHeight = sliderHeight < 5 ? 0 : sliderHeight - 4;
    const int centring = (innerHeight - 14) / 2;
    const int height = innerHeight - centring < 1 ? juce::jmax (-centring, 0) : innerHeight - 2 * centring;
    return {2, centring + 2, innerWidth, height};
}

void PopupKnobValue::showDraggedValue (const juce::String& valueText)
{
    if (auto* parent = getParentComponent())
        setBounds (getBandWithin (parent->getWidth(), parent->getHeight()));

    if (text != valueText)
    {
        text = valueText;
        repaint();
    }

    setVisible (true);
    toFront (false);
    // Starting a running timer again resets its countdown, so the band stays up throughout a
    // steady drag.
    startTimer (750);
}

void PopupKnobValue::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xb2000000));
    g.setColour (standardGrey);
    g.setFont (11.0f);

    const int w = getWidth() < 5 ? 0 : getWidth() - 4;
    const int h = getHeight() < 5 ? 0 : getHeight() - 4;
    g.drawText (text, 2, 2, w, h, juce::Justification::centred, false);
}

void PopupKnobValue::timerCallback()
{
    setVisible (false);
    stopTimer();
}

} // namespace ovf
