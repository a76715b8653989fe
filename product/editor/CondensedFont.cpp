#include "CondensedFont.h"

juce::Font getCondensedFont (float height)
{
    // The embedded condensed typeface is not linked into this build yet; the
    // default sans-serif face stands in at the same height.
    return juce::Font (height);
}
