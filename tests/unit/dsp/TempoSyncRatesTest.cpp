/*
 * Checks the table of tempo-synced rates by parsing each name into a length and comparing it with
 * the stored number of quarter notes, which must also rise from entry to entry.
 */
#include <ovf_dsp/modulators/TempoSyncRates.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

// Each name is a length in bars of 4/4 ("1/16" = a sixteenth note); only the
// two longest rates depart from their names.
TEST (TempoSyncRates, LengthsFollowTheirNamesInRisingOrder)
{
    using ovf::TempoSyncRates::rates;

    // An ASSERT, since entries up to index 24 are read below.
    ASSERT_EQ (ovf::TempoSyncRates::numRates, 25);
    EXPECT_STREQ (rates[0].name, "1/128");
    EXPECT_STREQ (rates[8].name, "1/8");
    EXPECT_STREQ (rates[24].name, "16");

    for (int i = 0; i < ovf::TempoSyncRates::numRates; ++i)
    {
        const juce::String name (rates[i].name);
        const double bars = name.contains ("/")
                                ? name.upToFirstOccurrenceOf ("/", false, false).getDoubleValue() /
                                      name.fromFirstOccurrenceOf ("/", false, false).getDoubleValue()
                                : name.getDoubleValue();
        // "1/8" is 0.125 bars, so 0.5 quarter notes. By the same rule "8" would give 32 and "16"
        // 64, but the table holds 36 and 72.
        const double expected = name == "8" ? 36.0 : name == "16" ? 72.0 : bars * 4.0;

        EXPECT_NEAR (rates[i].quarterNotes, expected, 1e-6) << name;

        if (i > 0)
        {
            EXPECT_GT (rates[i].quarterNotes, rates[i - 1].quarterNotes) << name;
        }
    }
}
