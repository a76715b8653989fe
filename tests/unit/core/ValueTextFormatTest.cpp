/*
 * Checks which texts ValueTextFormat::readValue accepts as a value and which it refuses in each of
 * its modes. A refusal has to come back as an empty optional, not as the current value or a bound
 * of the range.
 */
#include <ovf_core/utils/ValueTextFormat.h>

#include <gtest/gtest.h>

#include <optional>

using namespace ovf;

TEST (ValueTextFormat, TextFromOutsideGivesAValueOnlyWhereItNamesOne)
{
    enum Mode
    {
        plain,
        percent,
        decibels,
        notes
    };

    struct Case
    {
        Mode mode;
        const char* text;
        // Percent counts along the range, so "50%" of 0 to 10 is 5. Decibels become a gain: "0db"
        // is 1 and "-inf" is 0. The result is not limited to the range, as -3 and 440 show.
        std::optional<double> value; // in a range of 0 to 10; the current value is 2
    };

    for (const auto& c :
         {Case {plain, "4.5", 4.5}, Case {plain, "  4.5 Hz", 4.5}, Case {plain, "-3", -3.0},
          Case {plain, "Hz 4", std::nullopt}, Case {plain, "nan", std::nullopt},
          Case {plain, "-inf", std::nullopt}, Case {percent, "50%", 5.0}, Case {percent, "%", std::nullopt},
          Case {percent, "1e999", std::nullopt}, Case {decibels, "-inf", 0.0}, Case {decibels, "0db", 1.0},
          Case {decibels, "inf", std::nullopt}, Case {decibels, "db", std::nullopt},
          Case {notes, "A4", 440.0}, Case {notes, "261.5", 261.5}, Case {notes, "garbage", std::nullopt},
          Case {notes, "", std::nullopt}})
    {
        // At most one flag is set; plain mode leaves all three off.
        ValueTextFormat format;
        format.percentMode = c.mode == percent;
        format.dbMode = c.mode == decibels;
        format.noteMode = c.mode == notes;

        const auto value = format.readValue (c.text, 0.0, 10.0, 2.0);
        ASSERT_EQ (value.has_value(), c.value.has_value()) << c.mode << " '" << c.text << "'";

        // Both are empty for a refused text, and then there is nothing to compare.
        if (c.value.has_value())
        {
            EXPECT_NEAR (*value, *c.value, 1.0e-9) << c.mode << " '" << c.text << "'";
        }
    }
}
