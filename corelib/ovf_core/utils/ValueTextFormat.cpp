/*
 * Turns values into display text and typed text back into values, with the mode flags choosing the
 * branch. readValue is the checked way in: it first asks whether the text names a value, then lets
 * fromText convert it and drops a result that is not finite. fromText alone does no such check and
 * reads text without a number as zero.
 */
#include "ValueTextFormat.h"

#include "NoteFrequencies.h"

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

    // The limits lie just inside the int64 range, so infinities convert too; NaN would pass
    // through jlimit unchanged, hence the test above.
    return (juce::int64) juce::jlimit (-9.0e18, 9.0e18, x + 0.5);
}

bool startsWithNumber (const juce::String& text)
{
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto end = start;
    // Leaves the pointer where it was when no number is there.
    juce::CharacterFunctions::readDoubleValue (end);
    return end != start;
}
} // namespace

juce::String ValueTextFormat::formatNumber (double value) const
{
    if (decimalPlaces > 0)
        return juce::String (value, decimalPlaces) + units;

    return juce::String (roundHalfUpTruncated (value)) + units;
}

juce::String ValueTextFormat::toText (double value, double rangeStart, double rangeEnd) const
{
    if (! percentMode && showZeroAsOff && value == 0.0)
        return "OFF";

    if (dbMode)
    {
        if (value == 0.0)
            return "-inf";

        // A value of 0.5 gives "-6.0db"; fromText goes back with 10 to the power of dB / 20.
        return juce::String (20.0 * std::log10 (value), 1) + "db";
    }

    if (noteMode)
    {
        if (value > 0.0)
        {
            const int note = NoteFrequencies::frequencyToNoteNumber (value);

            // A name stands only for a frequency with no cents left over; any other is shown as a
            // number, so the difference stays visible.
            if (note >= 0 && NoteFrequencies::frequencyToCents (value) == 0)
                return NoteFrequencies::noteNumberToName (note);
        }

        if (decimalPlaces > 0)
            return juce::String (value, decimalPlaces) + units;

        return juce::String (value) + units;
    }

    if (percentMode)
    {
        const double proportion = (value - rangeStart) / (rangeEnd - rangeStart);

        // Here OFF marks the start of the range, whatever its value, so the zero test at the top
        // leaves percent mode out.
        if (proportion == 0.0 && showZeroAsOff)
            return "OFF";

        return juce::String (roundHalfUpTruncated (proportion * 100.0)) + "%";
    }

    return formatNumber (value);
}

double ValueTextFormat::fromText (const juce::String& text, double rangeStart, double rangeEnd,
                                  double currentValue) const
{
    if (percentMode)
        return rangeStart + (rangeEnd - rangeStart) * text.getDoubleValue() * 0.01;

    if (dbMode)
    {
        if (text == "-inf")
            return 0.0;

        return std::pow (10.0, text.getDoubleValue() * 0.05);
    }

    if (noteMode && text.containsAnyOf ("abcdefgABCDEFG"))
    {
        // The current value stands unless noteNameToFrequency writes another.
        double frequency = currentValue;
        NoteFrequencies::noteNameToFrequency (text, frequency);
        return frequency;
    }

    return text.getDoubleValue();
}

std::optional<double> ValueTextFormat::readValue (const juce::String& text, double rangeStart,
                                                  double rangeEnd, double currentValue) const
{
    const bool namesValue = [&]
    {
        if (dbMode && text == "-inf")
            return true;

        if (noteMode && text.containsAnyOf ("abcdefgABCDEFG"))
        {
            double frequency = currentValue;
            return NoteFrequencies::noteNameToFrequency (text, frequency);
        }

        return startsWithNumber (text);
    }();

    if (! namesValue)
        return std::nullopt;

    const double value = fromText (text, rangeStart, rangeEnd, currentValue);

    // A large decibel entry such as 10000 makes pow overflow to infinity, which ends here.
    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}

} // namespace ovf
