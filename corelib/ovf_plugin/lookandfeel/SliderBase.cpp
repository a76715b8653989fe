/*
 * Connects a JUCE slider to the framework's text format, its caption and an optional value popup.
 * Values and typed text pass through the format with the slider's current range, and hovering or
 * dragging forwards to the attached label and the popup when they exist.
 */
#include "SliderBase.h"

#include "CaptionHover.h"
#include "PopupKnobValue.h"

#include <cmath>

namespace ovf
{

double finiteOrCurrentValue (const juce::Slider& slider, double candidate)
{
    return std::isfinite (candidate) ? candidate : slider.getValue();
}

SliderBase::SliderBase() = default;

// Defined here because the header only declares PopupKnobValue, and deleting the popup needs its
// full type.
SliderBase::~SliderBase() = default;

juce::String SliderBase::getTextFromValue (double value)
{
    return toText (value, getMinimum(), getMaximum());
}

double SliderBase::getValueFromText (const juce::String& text)
{
    return finiteOrCurrentValue (*this, fromText (text, getMinimum(), getMaximum(), getValue()));
}

void SliderBase::mouseEnter (const juce::MouseEvent& event)
{
    // JUCE's own value bubble would sit on top of the framework's readouts.
    juce::Slider::mouseExit (event);

    if (attachedLabel != nullptr)
        setCaptionHovered (*attachedLabel, true);
}

void SliderBase::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);

    if (attachedLabel != nullptr)
        setCaptionHovered (*attachedLabel, false);
}

void SliderBase::mouseDrag (const juce::MouseEvent& event)
{
    const auto* parent = getParentComponent();

    if (isEnabled() && (parent == nullptr || parent->isEnabled()))
        juce::Slider::mouseDrag (event);

    // This follows the base class's drag, so the popup shows the value after the movement.
    if (popupValue != nullptr)
        popupValue->showDraggedValue (getTextFromValue (getValue()));
}

void SliderBase::setPopupValueDisplay (bool shouldShow)
{
    // Destroying the old popup also removes it from the slider's children; pointers from
    // getPopupValue go stale here.
    popupValue.reset();

    if (shouldShow)
    {
        popupValue = std::make_unique<PopupKnobValue>();
        addAndMakeVisible (*popupValue);
    }
}

} // namespace ovf
