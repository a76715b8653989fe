#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ovf
{

/** Value texts at any value, and values for text, for a host that asks about
    values other than the current one (automation lanes, typed values).

    JUCE's VST3 wrapper answers parameters declared through the legacy calls
    with the text of the current value whatever value was asked for, and never
    converts text; the plug-in compiles a copy of that wrapper that asks a
    processor implementing this interface instead. */
class HostParameterTexts
{
public:
    virtual ~HostParameterTexts() = default;

    /** The text parameter index's control shows at a normalised value, which
        is limited to 0..1 first. */
    virtual juce::String getParameterTextAt (int index, double normalisedValue) = 0;

    /** The normalised value (finite, 0..1) that text stands for, or nothing
        when it names no value. */
    virtual std::optional<double> getParameterValueForText (int index, const juce::String& text) = 0;
};

} // namespace ovf
