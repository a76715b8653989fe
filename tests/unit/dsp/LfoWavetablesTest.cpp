/*
 * Tests the wavetables for the LFO shapes: their order and names, the rules for adding one, the
 * layout a reader relies on, and the shapes themselves. The shape tests compare single samples and
 * the extremes with fixed numbers, so a change in how a table is generated shows up here.
 * Positions are sample indices in a cycle of 2048, which makes 512 a quarter of the cycle.
 */
#include <ovf_dsp/modulators/LfoWavetables.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A constant cycle of exactly the length addTable accepts, so that only the name can be the reason
// for a refusal.
std::vector<float> cycleOf (float value)
{
    return std::vector<float> (ovf::LfoWavetable::tableSize, value);
}
} // namespace

TEST (LfoWavetables, SetHoldsTheShapesInOrder)
{
    ovf::SharedLfoWavetableSet set;
    // Names are compared exactly and are the keys for findTable, so they have to match the
    // spelling in the set.
    const char* names[] = {"Sine", "Square", "Triange", "Saw", "Soft Motion", "Steady Then Move"};

    ASSERT_EQ (set->getNumTables(), 6);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (set->getTable (i)->name, names[i]);

    // The null table is reached through getNullTable only and is not one of the set's tables.
    EXPECT_EQ (set->findTable ("Null"), nullptr);
}

TEST (LfoWavetables, AddTableRefusesDuplicateNamesAndWrongLengths)
{
    // Tables are added to a local set, not through the SharedLfoWavetableSet the other tests read.
    ovf::LfoWavetableSet set;
    const int before = set.getNumTables();

    EXPECT_FALSE (set.addTable ("Sine", cycleOf (0.5f)));
    EXPECT_FALSE (set.addTable ("Short", std::vector<float> (100, 0.5f)));
    EXPECT_TRUE (set.addTable ("Flat", cycleOf (0.5f)));
    EXPECT_FALSE (set.addTable ("Flat", cycleOf (0.25f)));

    // Of the four calls only "Flat" at 0.5 adds a table. A refused duplicate must not replace the
    // samples either: "Flat" keeps 0.5, not 0.25, and "Sine" keeps its peak of 1.
    ASSERT_EQ (set.getNumTables(), before + 1);
    EXPECT_EQ (set.findTable ("Flat")->samples[0], 0.5f);
    EXPECT_EQ (set.findTable ("Sine")->samples[512], 1.0f);
}

TEST (LfoWavetables, EveryTableHasTheReadLayoutAndAGuardSample)
{
    ovf::SharedLfoWavetableSet set;
    std::vector<const ovf::LfoWavetable*> tables {&ovf::LfoWavetableSet::getNullTable()};

    for (int i = 0; i < set->getNumTables(); ++i)
        tables.push_back (set->getTable (i));

    for (auto* table : tables)
    {
        SCOPED_TRACE (table->name);
        // The three numbers belong together: 2097152 is 2 to the power of 21, and the mask covers
        // the 21 bits below. With 2048 samples, or 11 bits, they split a 32-bit phase into index
        // and fraction: 0x80000000 shifted right by 21 is index 1024, with fraction 0.
        EXPECT_EQ (table->shift, 21);
        EXPECT_EQ (table->scale, 1.0 / 2097152.0);
        EXPECT_EQ (table->mask, 2097151u);
        // The sample after the cycle repeats the first, so interpolation from index 2047 can read
        // its right-hand neighbour without wrapping round.
        EXPECT_EQ (table->samples[2048], table->samples[0]);

        const auto* end = table->samples + 2048;
        EXPECT_LE (*std::max_element (table->samples, end), 1.0f);
        EXPECT_GE (*std::min_element (table->samples, end), -1.0f);
    }

    const auto& silent = ovf::LfoWavetableSet::getNullTable();
    EXPECT_EQ (silent.name, "Null");
    // Runs to 2049 so that the guard sample is checked for silence as well.
    EXPECT_TRUE (std::all_of (silent.samples, silent.samples + 2049, [] (float v) { return v == 0.0f; }));
}

TEST (LfoWavetables, ShapesPassThroughTheirKeyPoints)
{
    struct Point
    {
        const char* table;
        int index;
        float expected;
        float tolerance;
    };

    // Index 2048, used once for "Triange", is the guard sample and so equals the value at index 0.
    const Point points[] = {
        {"Sine", 0, 0.0f, 1e-6f},
        {"Sine", 512, 1.0f, 1e-6f},
        {"Sine", 1024, 0.0f, 1e-6f},
        {"Sine", 1536, -1.0f, 1e-6f},
        {"Square", 512, 0.844f, 0.03f},
        {"Square", 1536, -0.844f, 0.03f},
        {"Square", 256, 0.844f, 0.05f},
        {"Square", 1792, -0.844f, 0.05f},
        {"Triange", 0, -1.0f, 1e-6f},
        {"Triange", 512, 0.0f, 1e-6f},
        {"Triange", 1024, 1.0f, 1e-6f},
        {"Triange", 1536, 0.0f, 1e-6f},
        {"Triange", 2048, -1.0f, 1e-6f},
        {"Saw", 1024, 0.0f, 1e-6f},
        {"Saw", 512, 0.42f, 0.02f},
        {"Saw", 1536, -0.42f, 0.02f},
        {"Soft Motion", 0, 0.0f, 1e-6f},
        {"Soft Motion", 256, 1.0f, 1e-6f},
        {"Soft Motion", 512, 0.7071f, 1e-4f},
        {"Soft Motion", 768, 1.0f, 1e-6f},
        {"Soft Motion", 1024, 0.0f, 1e-6f},
        {"Soft Motion", 1280, -1.0f, 1e-6f},
        {"Soft Motion", 1536, -0.7071f, 1e-4f},
        {"Steady Then Move", 256, 0.0f, 0.02f},
        {"Steady Then Move", 768, 0.0f, 0.02f},
        {"Steady Then Move", 1024, -0.57f, 0.01f},
        {"Steady Then Move", 1536, 0.01f, 0.01f},
        {"Steady Then Move", 1792, 0.48f, 0.01f},
        {"Steady Then Move", 2047, 0.01f, 0.01f},
    };

    // The lookups below are dereferenced directly, so each name in the table above has to exist in
    // the set.
    ovf::SharedLfoWavetableSet set;

    for (const auto& p : points)
        EXPECT_NEAR (set->findTable (p.table)->samples[p.index], p.expected, p.tolerance)
            << p.table << " at " << p.index;
}

TEST (LfoWavetables, ShapesReachTheirExtremes)
{
    struct Extremes
    {
        const char* table;
        // The shapes span -1 to 1 apart from "Steady Then Move", which peaks at 0.923.
        float minimum, maximum;
    };

    const Extremes cases[] = {
        {"Sine", -1.0f, 1.0f}, {"Square", -1.0f, 1.0f},      {"Triange", -1.0f, 1.0f},
        {"Saw", -1.0f, 1.0f},  {"Soft Motion", -1.0f, 1.0f}, {"Steady Then Move", -1.0f, 0.923f},
    };

    ovf::SharedLfoWavetableSet set;

    for (const auto& c : cases)
    {
        const auto* samples = set->findTable (c.table)->samples;
        // The guard sample is left out, as it only repeats the first.
        EXPECT_NEAR (*std::min_element (samples, samples + 2048), c.minimum, 1e-3f) << c.table;
        EXPECT_NEAR (*std::max_element (samples, samples + 2048), c.maximum, 1e-3f) << c.table;
    }

    // The saw falls: its peak comes just after the start, its trough just before the end.
    const auto* saw = set->findTable ("Saw")->samples;
    // 64 samples are a thirty-second of the cycle, so the peak has to lie before index 64 and the
    // trough after index 1984.
    EXPECT_LT (std::max_element (saw, saw + 2048) - saw, 64);
    EXPECT_GT (std::min_element (saw, saw + 2048) - saw, 2048 - 64);
}
