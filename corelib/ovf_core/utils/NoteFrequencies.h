#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** Conversions between frequencies, MIDI note numbers and note names, with A4 =
    440 Hz = note 69. Sliders use them to show and accept pitches. */
namespace NoteFrequencies
{

/** Note names by pitch class; the flat table is upper case because typed text
    is upper-cased before it is looked up ("Bb" becomes "BB"). */
extern const char* const sharpNoteNames[12];
extern const char* const flatNoteNames[12];

/** log2 (frequency / 440) * 12 + 69: the pitch as a continuous note number. */
double frequencyToFractionalNote (double frequency) noexcept;

/** The nearest MIDI note number. */
int frequencyToNoteNumber (double frequency) noexcept;

/** The octave of the nearest note (-1 for notes 0 to 11). */
int frequencyToOctave (double frequency) noexcept;

/** How far the frequency lies from its nearest note, in cents (0 to 50). */
int frequencyToCents (double frequency) noexcept;

/** "A4" for 69: the sharp name followed by the octave. */
juce::String noteNumberToName (int noteNumber);

/** Reads a note name such as "a4", "Bb3" or "C-1". Without a valid octave
    (-1 to 9) the octave of the frequency passed in is kept. Returns false and
    leaves the frequency unchanged when the text names no note. */
bool noteNameToFrequency (const juce::String& text, double& frequency);

} // namespace NoteFrequencies
} // namespace ovf
