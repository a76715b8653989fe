/*
 * Hands out logo drawings that the caller owns. copyLogoDrawing asks the installed lookup on every
 * call, so a lookup installed later affects only later copies, and it builds a plain white mark
 * when there is no lookup or no drawing.
 */
#include "LogoDrawings.h"

#include <atomic>

namespace ovf
{

namespace
{
std::atomic<LogoDrawingsLookup> installedLookup {nullptr};

/** A plain mark in the drawings' proportions: a ring and a bar, or a long bar. */
std::unique_ptr<juce::Drawable> makeStandIn (bool second)
{
    juce::Path mark;

    if (second)
    {
        mark.addRoundedRectangle (0.0f, 70.0f, 1613.0f, 46.0f, 23.0f);
    }
    else
    {
        mark.addEllipse (0.0f, 0.0f, 152.0f, 152.0f);
        mark.addEllipse (30.0f, 30.0f, 92.0f, 92.0f);
        // Even-odd filling turns the inner ellipse into a hole, leaving a ring 30 units thick.
        mark.setUsingNonZeroWinding (false);
        mark.addRoundedRectangle (180.0f, 53.0f, 324.0f, 46.0f, 23.0f);
    }

    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (mark);
    drawable->setFill (juce::Colours::white);
    return drawable;
}
} // namespace

void setLogoDrawingsLookup (LogoDrawingsLookup lookup) noexcept
{
    installedLookup = lookup;
}

std::unique_ptr<juce::Drawable> copyLogoDrawing (bool second)
{
    // Loaded once, so the pointer tested is the one called.
    if (const auto lookup = installedLookup.load())
    {
        const auto drawings = lookup();

        if (const auto* drawing = second ? drawings.second : drawings.first)
            return drawing->createCopy();
    }

    return makeStandIn (second);
}

} // namespace ovf
