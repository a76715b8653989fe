#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ovf
{

/** The rules that turn a control's value into the text a user reads, and typed
    text back into a value: percent of the range, decibels with "-inf", note
    names for frequencies, zero as "OFF", decimal places and a unit suffix.
    Sliders show their values with it, and the host parameters answer their
    value texts with the same rules, so a host lists what the knob shows. */
struct ValueTextFormat
{
    /** The value is a linear gain shown in decibels. */
    bool dbMode = false;
    /** The value is shown as percent of the range. */
    bool percentMode = false;
    /** Zero (in percent mode: the range start) is shown as "OFF". */
    bool showZeroAsOff = false;
    /** The value is a frequency in Hz that may be shown and typed as a note name. */
    bool noteMode = false;
    /** Suffix of plain numbers. */
    juce::String units;
    /** Decimals of plain numbers; 0 shows whole numbers. */
    int decimalPlaces = 1;

    /** The value's text; percent mode reads it as a part of the control's range. */
    juce::String toText (double value, double rangeStart, double rangeEnd) const;

    /** The value typed text stands for; currentValue supplies what the text
        leaves out (a note name without octave keeps the current octave, a text
        that names no note keeps the value). */
    double fromText (const juce::String& text, double rangeStart, double rangeEnd, double currentValue) const;

    /** fromText for text from outside (a host), which may name no value: that
        gives nothing, as does a value that is not finite ("nan", "1e999").
        A value is named by a number at the start of the text (after spaces;
        what follows, a unit for instance, is ignored), by "-inf" in decibel
        mode and by a note name in note mode. */
    std::optional<double> readValue (const juce::String& text, double rangeStart, double rangeEnd,
                                     double currentValue) const;

private:
    juce::String formatNumber (double value) const;
};

} // namespace ovf
