/*
 * Generates the LFO shapes as cycles of 2048 samples and wraps each in a table that a 32-bit phase
 * can read. The LfoWavetableSet constructor computes its cycles with the generators in the unnamed
 * namespace and hands them to addTable, which refuses a wrong length or a repeated name. Each
 * LfoWavetable holds its own samples and the set owns the tables, so a pointer from findTable is
 * valid only as long as the set; the null table is a separate static.
 */
#include "LfoWavetables.h"

#include <cmath>

namespace ovf
{

namespace
{
constexpr int cycleLength = LfoWavetable::tableSize;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

int log2ByHalving (int value) noexcept
{
    int bits = 0;

    while (value > 1)
    {
        value /= 2;
        ++bits;
    }

    return bits;
}

template <typename Shape> std::vector<float> makeCycle (Shape shape)
{
    std::vector<float> cycle ((size_t) cycleLength);

    for (int i = 0; i < cycleLength; ++i)
        cycle[(size_t) i] = (float) shape (i);

    return cycle;
}

// The peak is the divisor, so values must hold at least one non-zero sample.
std::vector<float> normalisedToPeak (std::vector<double> values)
{
    double peak = 0.0;

    for (auto v : values)
        peak = std::max (peak, std::abs (v));

    std::vector<float> cycle (values.size());

    for (size_t i = 0; i < values.size(); ++i)
        cycle[i] = (float) (values[i] / peak);

    return cycle;
}

/** A sum of sine partials with amplitudes 1/k, scaled to a peak of 1. Band
    limiting keeps fast LFO rates free of the clicks a hard edge would make. */
std::vector<float> makeHarmonicSeries (int highestHarmonic, int harmonicStep)
{
    std::vector<double> values ((size_t) cycleLength);

    for (int i = 0; i < cycleLength; ++i)
    {
        const double x = twoPi * i / cycleLength;
        double sum = 0.0;

        for (int k = 1; k <= highestHarmonic; k += harmonicStep)
            sum += std::sin (k * x) / k;

        values[(size_t) i] = sum;
    }

    return normalisedToPeak (std::move (values));
}

struct Anchor
{
    double x, y;
};

/** A smooth curve through a few anchor points (monotone cubic interpolation,
    so the curve never overshoots an anchor and extremes stay where placed). */
std::vector<float> makeCurveThrough (const std::vector<Anchor>& anchors)
{
    // Needs at least two anchors with x strictly rising, since each secant divides by the distance
    // in x.
    const size_t n = anchors.size();
    std::vector<double> secants (n - 1), tangents (n, 0.0);

    for (size_t k = 0; k + 1 < n; ++k)
        secants[k] = (anchors[k + 1].y - anchors[k].y) / (anchors[k + 1].x - anchors[k].x);

    tangents.front() = secants.front();
    tangents.back() = secants.back();

    // An inner tangent is the harmonic mean of the slopes beside it, or stays 0 where they differ
    // in sign or one is flat. At x = 1200 in "Steady Then Move" falling turns to rising, so -1.0
    // remains the minimum.
    for (size_t k = 1; k + 1 < n; ++k)
        if (secants[k - 1] * secants[k] > 0.0)
            tangents[k] = 2.0 * secants[k - 1] * secants[k] / (secants[k - 1] + secants[k]);

    return makeCycle (
        [&] (int i)
        {
            size_t k = 0;

            // Finds the segment that holds i; k stops at n - 2 so that anchor k + 1 exists. On an
            // inner anchor the earlier segment is used, where t = 1 yields the anchor's y.
            while (k + 2 < n && i > anchors[k + 1].x)
                ++k;

            const double h = anchors[k + 1].x - anchors[k].x;
            const double t = (i - anchors[k].x) / h;
            const double t2 = t * t, t3 = t2 * t;

            return (2 * t3 - 3 * t2 + 1) * anchors[k].y + (t3 - 2 * t2 + t) * h * tangents[k] +
                   (-2 * t3 + 3 * t2) * anchors[k + 1].y + (t3 - t2) * h * tangents[k + 1];
        });
}
} // namespace

// log2 of 1024 is 10, so shift is 21: the upper 11 phase bits give an index from 0 to 2047, and
// mask and scale turn the lower 21 into a fraction below 1. Both are computed from shift, which
// must therefore stay declared before them.
LfoWavetable::LfoWavetable (const juce::String& tableName, const std::vector<float>& cycle)
    : shift (31 - log2ByHalving (tableSize / 2)), scale (1.0 / (double) (1u << shift)),
      mask ((1u << shift) - 1u), samples (nullptr), name (tableName), storage (cycle)
{
    // The reader indexes up to tableSize whatever it was given.
    jassert ((int) cycle.size() == tableSize);
    storage.resize ((size_t) tableSize, 0.0f);
    storage.push_back (storage.front());
    // Taken last, because resize and push_back may move the buffer.
    samples = storage.data();
}

LfoWavetableSet::LfoWavetableSet()
{
    addTable ("Sine", makeCycle ([] (int i) { return std::sin (twoPi * i / cycleLength); }));
    addTable ("Square", makeHarmonicSeries (31, 2));

    // Spelled as the shape has always been named; the name is what users see.
    addTable ("Triange", makeCycle (
                             [] (int i)
                             {
                                 // A quarter is 512 samples: the shape starts at -1, crosses 0 at
                                 // i = 512 and peaks at 1 at i = 1024.
                                 const double quarter = cycleLength / 4.0;
                                 return i <= cycleLength / 2 ? -1.0 + i / quarter : 3.0 - i / quarter;
                             }));

    // All harmonics from 1 to 32: a steep rise around phase 0, then a fall through 0 at half a
    // cycle.
    addTable ("Saw", makeHarmonicSeries (32, 1));

    // The first two partials of a square: two soft humps per half cycle.
    addTable ("Soft Motion", makeCycle (
                                 [] (int i)
                                 {
                                     const double x = twoPi * i / cycleLength;
                                     // The divisor is the sum's peak, reached at x = pi / 4:
                                     // 0.7071 + 0.2357 = 0.9428.
                                     return (std::sin (x) + std::sin (3.0 * x) / 3.0) /
                                            (2.0 * std::sqrt (2.0) / 3.0);
                                 }));

    addTable ("Steady Then Move", makeCurveThrough ({{0.0, 0.0},
                                                     {880.0, 0.0},
                                                     {1024.0, -0.57},
                                                     {1200.0, -1.0},
                                                     {1536.0, 0.01},
                                                     {1650.0, 0.923},
                                                     {1792.0, 0.48},
                                                     {2048.0, 0.01}}));
}

bool LfoWavetableSet::addTable (const juce::String& name, const std::vector<float>& cycle)
{
    if ((int) cycle.size() != LfoWavetable::tableSize || findTable (name) != nullptr)
        return false;

    tables.add (new LfoWavetable (name, cycle));
    return true;
}

const LfoWavetable* LfoWavetableSet::findTable (const juce::String& name) const noexcept
{
    for (auto* table : tables)
        if (table->name == name)
            return table;

    return nullptr;
}

const LfoWavetable& LfoWavetableSet::getNullTable()
{
    static const LfoWavetable nullTable ("Null", std::vector<float> ((size_t) LfoWavetable::tableSize, 0.0f));
    return nullTable;
}

} // namespace ovf
