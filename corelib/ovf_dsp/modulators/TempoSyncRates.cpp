#include "TempoSyncRates.h"

namespace ovf
{
namespace TempoSyncRates
{

// "8" and "16" last 36 and 72 quarter notes, not 32 and 64: that is how the
// product has always timed them, and settings made with them must not drift.
const TempoSyncRate rates[numRates] = {
    {"1/128", 1.0 / 32.0}, {"1/96", 1.0 / 24.0}, {"1/64", 1.0 / 16.0}, {"1/48", 1.0 / 12.0},
    {"1/32", 1.0 / 8.0},   {"1/24", 1.0 / 6.0},  {"1/16", 1.0 / 4.0},  {"1/12", 1.0 / 3.0},
    {"1/8", 1.0 / 2.0},    {"1/6", 2.0 / 3.0},   {"3/16", 3.0 / 4.0},  {"1/4", 1.0},
    {"5/16", 5.0 / 4.0},   {"1/3", 4.0 / 3.0},   {"3/8", 3.0 / 2.0},   {"1/2", 2.0},
    {"3/4", 3.0},          {"1", 4.0},           {"1.5", 6.0},         {"2", 8.0},
    {"3", 12.0},           {"4", 16.0},          {"6", 24.0},          {"8", 36.0},
    {"16", 72.0},
};

} // namespace TempoSyncRates
} // namespace ovf
