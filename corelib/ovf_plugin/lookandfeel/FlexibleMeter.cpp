/*
 * Draws a level as a column of segments with 0 dB at the top, and keeps a peak value for a text
 * readout. The timer asks for a repaint every 50 ms, through onRepaintDue if that is set. paint()
 * also advances the meter: it takes in the level, counts down the peak hold and lets the bar fall,
 * so the speed of both depends on how often it runs. resized() derives the layout from the border
 * and readout settings, so make those before sizing the meter.
 */
#include "FlexibleMeter.h"

#include "DrawingHelpers.h"

namespace ovf
{
namespace ovf
{

FlexibleMeter::FlexibleMeter() : FlexibleMeter (Style {}) {}

FlexibleMeter::FlexibleMeter (const Style& s)
    : style (s), peakReadout (&ownReadout), ownReadout (s.readoutColour)
{
    resized();
    startTimer (50);
}

FlexibleMeter::~FlexibleMeter()
{
    stopTimer();
}

void FlexibleMeter::setSharedReadout (MeterPeakValue* readout)
{
    // The pointer is not owned: a shared readout must outlive the meter or be replaced with null
    // first.
    peakReadout = readout != nullptr ? readout : &ownReadout;
}

void FlexibleMeter::setBorder (bool shouldDrawBorder)
{
    border = shouldDrawBorder;
}

juce::Rectangle<float> FlexibleMeter::getSegmentArea (int index) const
{
    return {(float) segmentX, (float) (index * pitch), (float) segmentWidth, (float) segmentHeight};
}

void FlexibleMeter::resized()
{
    width = getWidth();
    height = getHeight();
    textStripHeight = peakReadout == &ownReadout ? 14 : 0;
    segmentAreaHeight = height - textStripHeight;

    segmentX = border ? margin : 0;
    segmentWidth = border ? width - 2 * margin : width;

    pitch = gap + segmentHeight;
    // A height of 114 with the 14-pixel text strip and a pitch of 4 gives 25 segments; a meter
    // lower than its strip gets none.
    segmentCount = juce::jmax (0, segmentAreaHeight / pitch);

    thresholds.clearQuick();
    segmentDecibels.clearQuick();
    colours.clearQuick();

    for (int i = 0; i < segmentCount; ++i)
    {
        // The top ten segments are 1 dB apart, the rest follow the style's step: with a step of 3,
        // segment 12 stands for -18 dB. As a gain, -6 dB is about 0.5.
        const float decibels = i <= 9 ? (float) -i : (float) (-9 - style.coarseStepDecibels * (i - 9));
        thresholds.add (std::pow (10.0f, decibels * 0.05f));
        segmentDecibels.add (decibels);
        colours.add (i == 0 ? juce::Colour (0xffff0000) : (i <= 9 ? style.upperColour : style.lowerColour));
    }

    if (colours.isEmpty())
        colours.add (juce::Colour (0xffff0000));
    else
        colours.set (0, juce::Colour (0xffff0000));

    outline = {0, 0, width, height};
}

void FlexibleMeter::timerCallback()
{
    if (onRepaintDue)
        onRepaintDue();
    else
        repaint();
}

void FlexibleMeter::paint (juce::Graphics& g)
{
    // The leading :: is needed because ovf alone would name the inner namespace here.
    if (border)
        ::ovf::drawSunkOutline (g, outline, 1.0f);

    // A level that is not a number must neither light the bar nor stay in it.
    if (! std::isfinite (heldLevel))
        heldLevel = 0.0f;

    if (std::isfinite (level) && level > heldLevel)
        heldLevel = level;

    for (int i = 0; i < segmentCount; ++i)
    {
        if (thresholds.getUnchecked (i) <= heldLevel)
        {
            g.setColour (colours.getUnchecked (i));
            g.fillRect (getSegmentArea (i));
        }
    }

    if (heldLevel < 1.5848929e-5f)
        heldLevel = 0.0f;

    auto& readout = *peakReadout;
    // A peak holds for 16 paints, or 64 if it is above 0.999: about 0.8 or 3.2 seconds at one
    // paint per timer tick. Meters sharing a readout all count it down, so two of them halve that
    // time.
    --readout.holdCounter;

    if (heldLevel >= readout.peak || readout.holdCounter <= 0)
    {
        readout.peak = heldLevel;
        readout.holdCounter = heldLevel > 0.999f ? 64 : 16;
        readout.dirty = true;
    }

    if (peakReadout == &ownReadout)
    {
        g.setColour (readout.getTextColour());
        g.setFont (g.getCurrentFont().withHeight (9.0f));
        g.drawText (readout.getText(), 0, segmentAreaHeight, width, 14, juce::Justification::centred, false);
    }

    // Done last, so that a new level is shown in full once. A steady 0.5 falls to 0.4 here and is
    // raised to 0.5 again by the next paint.
    heldLevel *= 0.8f;
}

} // namespace ovf
} // namespace ovf
