#pragma once

namespace ovf
{

/** A tempo-synchronised LFO rate offered to the user: its label and the length
    of one cycle in quarter notes. */
struct TempoSyncRate
{
    const char* name;
    double quarterNotes;
};

/** The rates in the order the user picks them from. */
namespace TempoSyncRates
{
constexpr int numRates = 25;

extern const TempoSyncRate rates[numRates];
} // namespace TempoSyncRates

} // namespace ovf
