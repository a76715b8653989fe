#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace ovf
{

/** One cycle of an LFO shape, read with a 32-bit phase: the top bits pick the
    sample, the rest interpolate towards the next one. The table keeps one
    sample more than a cycle (a copy of the first), so that interpolation from
    the last sample never reads past the end. */
struct LfoWavetable
{
    static constexpr int tableSize = 2048;

    LfoWavetable (const juce::String& tableName, const std::vector<float>& cycle);

    int shift;
    double scale;
    uint32_t mask;
    const float* samples;
    juce::String name;

private:
    std::vector<float> storage;

    JUCE_DECLARE_NON_COPYABLE (LfoWavetable)
};

/** The module's LFO shapes, built on first use and read-only afterwards. */
class LfoWavetableSet
{
public:
    LfoWavetableSet();

    /** Appends a table of tableSize samples, unless one of that name exists
        or the cycle has another length. */
    bool addTable (const juce::String& name, const std::vector<float>& cycle);

    int getNumTables() const noexcept { return tables.size(); }
    const LfoWavetable* getTable (int index) const noexcept { return tables[index]; }
    const LfoWavetable* findTable (const juce::String& name) const noexcept;

    /** The silent table every new LFO starts on; it belongs to no set. */
    static const LfoWavetable& getNullTable();

private:
    juce::OwnedArray<LfoWavetable> tables;

    JUCE_DECLARE_NON_COPYABLE (LfoWavetableSet)
};

/** A reference to the module's wavetable set; the set lives while any exists. */
/** The module's wavetables: generated once, on first use, and kept until the
    module is unloaded, since generating them takes milliseconds that a host
    would otherwise pay for every new instance. */
class SharedLfoWavetableSet
{
public:
    const LfoWavetableSet& get() const noexcept { return instance(); }
    const LfoWavetableSet* operator->() const noexcept { return &instance(); }
    const LfoWavetableSet& operator*() const noexcept { return instance(); }

private:
    static const LfoWavetableSet& instance()
    {
        static const LfoWavetableSet set;
        return set;
    }
};

} // namespace ovf
