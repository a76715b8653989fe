#include "SliderBase.h"

#include "../../ovf_core/utils/NoteFrequencies.h"
#include "CaptionHover.h"
#include "PopupKnobValue.h"

#include <cmath>

namespace ovf
{

namespace
{
/** The integer part of x + 0.5, truncated towards zero (so -2.5 gives -2);
    limited first so that huge or odd values convert without undefined behaviour. */
juce::int64 roundHalfUpTruncated (double x)
{
    if (std::isnan (x))
        return 0;

    return (juce::int64) juce::jlimit (-9.0e18, 9.0e18, x + 0.5);
}
} // namespace

double finiteOrCurrentValue (const juce::Slider& slider, double candidate)
{
    return std::isfinite (candidate) ? candidate : slider.getValue();
}

SliderBase::SliderBase() = default;

SliderBase::~SliderBase() = default;

juce::String SliderBase::formatNumber (double value) const
{
    if (decimalPlaces > 0)
        return juce::String (value, decimalPlaces) + units;

    return juce::String (roundHalfUpTruncated (value)) + units;
}

juce::String SliderBase::getTextFromValue (double value)
{
    if (! percentMode && showZeroAsOff && value == 0.0)
        return "OFF";

    if (dbMode)
    {
        if (value == 0.0)
            return "-inf";

        return juce::String (20.0 * std::log10 (value), 1) + "db";
    }

    if (noteMode)
    {
        if (value > 0.0)
        {
            const int note = NoteFrequencies::frequencyToNoteNumber (value);

            if (note >= 0 && NoteFrequencies::frequencyToCents (value) == 0)
                return NoteFrequencies::noteNumberToName (note);
        }

        if (decimalPlaces > 0)
            return juce::String (value, decimalPlaces) + units;

        return juce::String (value) + units;
    }

    if (percentMode)
    {
        const double proportion = (value - getMinimum()) / (getMaximum() - getMinimum());

        if (proportion == 0.0 && showZeroAsOff)
            return "OFF";

        return juce::String (roundHalfUpTruncated (proportion * 100.0)) + "%";
    }

    return formatNumber (value);
}

double SliderBase::getValueFromText (const juce::String& text)
{
    return finiteOrCurrentValue (*this, parseValue (text));
}

double SliderBase::parseValue (const juce::String& text)
{
    if (percentMode)
    {
        return getMinimum() + (getMaximum() - getMinimum()) * text.getDoubleValue() * 0.01;
    }

    if (dbMode)
    {
        if (text == "-inf")
            return 0.0;

        return std::pow (10.0, text.getDoubleValue() * 0.05);
    }

    if (noteMode && text.containsAnyOf ("abcdefgABCDEFG"))
    {
        double frequency = getValue();
        NoteFrequencies::noteNameToFrequency (text, frequency);
        return frequency;
    }

    return text.getDoubleValue();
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

    if (popupValue != nullptr)
        popupValue->showDraggedValue (getTextFromValue (getValue()));
}

void SliderBase::setPopupValueDisplay (bool shouldShow)
{
    popupValue.reset();

    if (shouldShow)
    {
        popupValue = std::make_unique<PopupKnobValue>();
        addAndMakeVisible (*popupValue);
    }
}

} // namespace ovf
