/*
 * Converts between frequencies, note numbers and names in equal temperament. Frequencies pass
 * through a logarithm and are rounded to a note, from which octave, cents and name follow. Typed
 * names take the opposite path, through a table lookup and a power of two.
 */
#include "NoteFrequencies.h"

#include <cmath>

namespace ovf
{
namespace NoteFrequencies
{

const char* const sharpNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const flatNoteNames[12] = {"C", "DB", "D", "EB", "E", "F", "GB", "G", "AB", "A", "BB", "B"};

namespace
{
/** Typed and computed values can be zero, negative or huge: keep the
    conversion to int defined whatever log2 returned. */
int toIntSafely (double value) noexcept
{
    // NaN would pass through jlimit, since its comparisons are all false, and converting it to int
    // is undefined.
    if (std::isnan (value))
        return 0;

    return (int) juce::jlimit (-1.0e6, 1.0e6, value);
}

/** Floor division, so that notes below 0 still get their own octave. */
int octaveOfNote (int noteNumber) noexcept
{
    const int quotient = noteNumber / 12;
    // Division truncates toward zero, hence the correction: note -1 has quotient 0 and remainder
    // -1, giving octave -2, while note 69 gives 5 - 1 = 4.
    return (noteNumber % 12 < 0 ? quotient - 1 : quotient) - 1;
}

int pitchClassOfNote (int noteNumber) noexcept
{
    // The second modulo lifts negative remainders: -1 becomes 11, a B.
    return ((noteNumber % 12) + 12) % 12;
}

int findNoteName (const juce::String& name)
{
    // Spellings in neither table, such as "E#", end in -1.
    for (int i = 0; i < 12; ++i)
        if (name == sharpNoteNames[i] || name == flatNoteNames[i])
            return i;

    return -1;
}
} // namespace

double frequencyToFractionalNote (double frequency) noexcept
{
    return std::log2 (frequency / 440.0) * 12.0 + 69.0;
}

int frequencyToNoteNumber (double frequency) noexcept
{
    // 69.5 is 69 plus the half that makes floor round to nearest: 450 Hz gives about 69.89, so
    // note 69.
    return toIntSafely (std::floor (std::log2 (frequency / 440.0) * 12.0 + 69.5));
}

int frequencyToOctave (double frequency) noexcept
{
    return octaveOfNote (frequencyToNoteNumber (frequency));
}

int frequencyToCents (double frequency) noexcept
{
    const double offset = frequencyToFractionalNote (frequency) - frequencyToNoteNumber (frequency);
    // The sign is dropped, so flat and sharp look alike; 450 Hz gives 39.
    return std::abs (toIntSafely (std::floor (offset * 100.0 + 0.5)));
}

juce::String noteNumberToName (int noteNumber)
{
    return juce::String (sharpNoteNames[pitchClassOfNote (noteNumber)]) +
           juce::String (octaveOfNote (noteNumber));
}

bool noteNameToFrequency (const juce::String& text, double& frequency)
{
    const auto kept = text.toUpperCase().retainCharacters ("ABCDEFG#b-0123456789");
    const auto octaveText = kept.retainCharacters ("-0123456789");
    const bool hasDigits = octaveText.containsAnyOf ("0123456789");
    const int typedOctave = octaveText.getIntValue();

    // "A12" has an octave out of range, so it falls back to that of the old frequency, which must
    // be read before it is overwritten below.
    const int octave =
        (hasDigits && typedOctave >= -1 && typedOctave <= 9) ? typedOctave : frequencyToOctave (frequency);

    const auto name = kept.trimCharactersAtEnd ("-0123456789");
    const int pitchClass = findNoteName (name);

    if (pitchClass < 0)
        return false;

    // For "Bb3" the exponent is (10 + 36 + 12 - 69) / 12 = -11 / 12, about 233.08 Hz.
    frequency = 440.0 * std::pow (2.0, (pitchClass + octave * 12 + 12 - 69) / 12.0);
    return true;
}

} // namespace NoteFrequencies
} // namespace ovf
