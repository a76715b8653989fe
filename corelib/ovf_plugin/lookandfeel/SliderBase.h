#pragma once

#include "../../ovf_core/utils/ValueTextFormat.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

class PopupKnobValue;

/** The value a slider takes from typed text or from a stored value: the
    candidate when it is finite, else the slider's current value. A JUCE slider
    given NaN posts itself updates for ever, and an infinity has no position. */
double finiteOrCurrentValue (const juce::Slider& slider, double candidate);

/** The slider every framework slider derives from. It turns values into the
    text a user reads and typed text back into values with its text format
    (percent, decibels, note names, "OFF", decimals and a unit suffix) and
    lights its caption while the mouse is over it. */
class SliderBase : public juce::Slider, public ValueTextFormat
{
public:
    SliderBase();
    ~SliderBase() override;

    juce::String getTextFromValue (double value) override;
    /** Text that reads as no finite number ("nan", "inf", "1e999") gives the
        current value. */
    double getValueFromText (const juce::String& text) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** Drags move the slider only while it and its parent are enabled; the
        value popup, when switched on, shows the dragged value either way. */
    void mouseDrag (const juce::MouseEvent& event) override;

    /** Switches the value shown over the slider while it is dragged on (a new
        popup, replacing an earlier one) or off (the popup goes). */
    void setPopupValueDisplay (bool shouldShow);

    PopupKnobValue* getPopupValue() const noexcept { return popupValue.get(); }

    /** A knob's value arc starts at the middle of the travel. */
    bool midpointMode = false;
    /** The caption that lights up with the slider; not owned. */
    juce::Component* attachedLabel = nullptr;

private:
    std::unique_ptr<PopupKnobValue> popupValue;

    JUCE_DECLARE_NON_COPYABLE (SliderBase)
};

} // namespace ovf
