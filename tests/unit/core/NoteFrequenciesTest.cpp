/*
 * Checks the conversions between frequencies, note numbers and note names. Notes count in
 * semitones with 440 Hz as 69, and the octave changes at C, so 60 is C4. Going from a name to a
 * frequency also needs the old frequency, which supplies the octave where the text gives none.
 */
#include <ovf_core/utils/NoteFrequencies.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace ovf::NoteFrequencies;

TEST (NoteFrequencies, FrequenciesGiveTheNearestNote)
{
    struct Case
    {
        double frequency;
        int note, octave, cents;
    };

    // Cents are the distance to the nearest note without a sign: 69.6 rounds to 70 and gives 40. 5
    // Hz lies at about -8.51, so the note is -9, 49 cents away, and its octave is -9 / 12 rounded
    // down, less 1, which is -2.
    const Case cases[] = {
        {440.0, 69, 4, 0},
        {466.16, 70, 4, 0},
        {8.1758, 0, -1, 0},
        {261.63, 60, 4, 0},
        {27.5, 21, 0, 0},
        {12543.85, 127, 9, 0},
        {440.0 * std::pow (2.0, 0.25 / 12.0), 69, 4, 25},
        {440.0 * std::pow (2.0, -0.3 / 12.0), 69, 4, 30},
        {440.0 * std::pow (2.0, 0.6 / 12.0), 70, 4, 40},
        {123.47, 47, 2, 0},
        {130.81, 48, 3, 0},
        {5.0, -9, -2, 49}, // below note 0 the octave still counts down
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequency);
        EXPECT_EQ (frequencyToNoteNumber (c.frequency), c.note);
        EXPECT_EQ (frequencyToOctave (c.frequency), c.octave);
        EXPECT_EQ (frequencyToCents (c.frequency), c.cents);
    }

    EXPECT_DOUBLE_EQ (frequencyToFractionalNote (440.0), 69.0);
    EXPECT_NEAR (frequencyToFractionalNote (452.89), 69.5, 1e-3);
}

TEST (NoteFrequencies, NoteNumbersGiveSharpNamesWithOctaves)
{
    struct Case
    {
        int note;
        const char* name;
    };

    // For -7 the remainder has to wrap to 5 (F) and the division has to round down to -1, where
    // plain C++ gives -7 and 0.
    const Case cases[] = {{69, "A4"},  {70, "A#4"}, {60, "C4"},  {0, "C-1"},
                          {11, "B-1"}, {127, "G9"}, {61, "C#4"}, {-7, "F-2"}};

    for (const auto& c : cases)
        EXPECT_EQ (noteNumberToName (c.note), c.name) << c.note;
}

TEST (NoteFrequencies, ImpossibleFrequenciesStayWithinRange)
{
    // None of these has a finite logarithm, so no particular note is expected, just a name that is
    // not empty and cents that are not negative.
    for (double frequency : {0.0, -440.0, std::nan (""), HUGE_VAL})
    {
        SCOPED_TRACE (frequency);
        const int note = frequencyToNoteNumber (frequency);
        EXPECT_FALSE (noteNumberToName (note).isEmpty());
        EXPECT_GE (frequencyToCents (frequency), 0);
    }
}

TEST (NoteFrequencies, NoteNamesGiveFrequencies)
{
    struct Case
    {
        const char* text;
        double frequencyIn;
        double expected;
    };

    // A12 and F#- have no usable octave, so they take that of 440 Hz, which is 4. B9 is note 131,
    // so names may go beyond 127.
    const Case cases[] = {
        {"a4", 100.0, 440.0},    {"Bb3", 100.0, 233.08}, {"C-1", 100.0, 8.18},
        {"C#4", 100.0, 277.18},  {"db4", 100.0, 277.18}, {" g 2 ", 100.0, 98.0},
        {"B9", 100.0, 15804.27}, {"E", 100.0, 82.41},   // no octave: that of 100 Hz (2)
        {"A", 880.0, 880.0},     {"A12", 440.0, 440.0}, // octave out of range: kept
        {"F#-", 440.0, 369.99},
    };

    for (const auto& c : cases)
    {
        double frequency = c.frequencyIn;
        EXPECT_TRUE (noteNameToFrequency (c.text, frequency)) << c.text;
        EXPECT_NEAR (frequency, c.expected, 0.01) << c.text;
    }
}

TEST (NoteFrequencies, TextThatNamesNoNoteLeavesTheFrequencyAlone)
{
    // 4A shows that the letter has to come first, CC4 that a second letter is not skipped.
    for (const char* text : {"H2", "", "12", "X", "4A", "CC4"})
    {
        double frequency = 123.0;
        EXPECT_FALSE (noteNameToFrequency (text, frequency)) << text;
        EXPECT_EQ (frequency, 123.0) << text;
    }
}
