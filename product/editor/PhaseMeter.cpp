/*
 * Shows a signed value as two bars that meet in the middle. setCorrelation only stores numbers;
 * the timer compares magnitudes and asks for the repaint.
 */
#include "PhaseMeter.h"

namespace
{
const juce::Colour trackColour (0xff233644);
const juce::Colour fillColour (0xff16b1ff);
} // namespace

template <> void BlurBar<LeftToRight>::paint (juce::Graphics& g)
{
    g.fillAll (trackColour);
    const auto filled = (float) getWidth() * value;
    g.setColour (fillColour);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, filled, (float) getHeight()));
}

template <> void BlurBar<RightToLeft>::paint (juce::Graphics& g)
{
    g.fillAll (trackColour);
    const auto filled = (float) getWidth() * value;
    g.setColour (fillColour);
    // Anchors the fill at the right edge: a bar 100 wide with value 0.25 is filled from 75 to 100.
    g.fillRect (juce::Rectangle<float> ((float) getWidth() - filled, 0.0f, filled, (float) getHeight()));
}

PhaseMeter::PhaseMeter()
{
    addAndMakeVisible (leftHalf);
    addAndMakeVisible (rightHalf);
    startTimer (30);
}

PhaseMeter::~PhaseMeter()
{
    stopTimer();
}

void PhaseMeter::setCorrelation (float correlation) noexcept
{
    currentMagnitude = std::abs (correlation);
    // At most one half is non-zero: -0.4 gives left 0.4 and right 0, while 0 empties both.
    rightHalf.value = correlation > 0.0f ? correlation : 0.0f;
    leftHalf.value = correlation < 0.0f ? -correlation : 0.0f;
}

void PhaseMeter::resized()
{
    // Whole-number halves stay equal: a width of 101 gives 50 each.
    const int half = juce::jmax (0, getWidth() / 2);
    leftHalf.setBounds (0, 0, half, getHeight());
    rightHalf.setBounds (half, 0, half, getHeight());
}

void PhaseMeter::timerCallback()
{
    if (currentMagnitude != lastPaintedMagnitude)
    {
        repaint();
        lastPaintedMagnitude = currentMagnitude;
    }
}
