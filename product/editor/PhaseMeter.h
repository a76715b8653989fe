#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <ovf_core/utils/AlignedTimer.h>

/** Which way a bar of the phase meter grows. */
struct LeftToRight
{
};
struct RightToLeft
{
};

/** One half of the phase meter: a dark track filled from one end by its value (0 to 1). */
template <typename Direction> class BlurBar : public juce::Component
{
public:
    BlurBar() { setInterceptsMouseClicks (false, false); }
    ~BlurBar() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    float value = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurBar)
};

/** How often the two channels of a stream agree in sign, as a bar that grows
    from the centre: to the right when they agree, to the left when they do
    not. Repaints every 30 ms when the shown value changed. */
class PhaseMeter : public juce::Component, public ovf::AlignedTimer
{
public:
    PhaseMeter();
    ~PhaseMeter() override;

    /** The filtered agreement, -1 (always opposite) to 1 (always alike). */
    void setCorrelation (float correlation) noexcept;

    float getCurrentMagnitude() const noexcept { return currentMagnitude; }
    float getRightValue() const noexcept { return rightHalf.value; }
    float getLeftValue() const noexcept { return leftHalf.value; }
    juce::Rectangle<int> getRightBounds() const { return rightHalf.getBounds(); }
    juce::Rectangle<int> getLeftBounds() const { return leftHalf.getBounds(); }

    void resized() override;
    void timerCallback() override;

private:
    float lastPaintedMagnitude = 0.0f;
    float currentMagnitude = 0.0f;
    BlurBar<LeftToRight> rightHalf;
    BlurBar<RightToLeft> leftHalf;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaseMeter)
};
