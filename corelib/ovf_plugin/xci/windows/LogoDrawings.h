#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

/** The framework's two logo drawings as the module's shared resources hold
    them; either may be null. */
struct LogoDrawings
{
    const juce::Drawable* first = nullptr;
    const juce::Drawable* second = nullptr;
};

using LogoDrawingsLookup = LogoDrawings (*)();

/** Installs where the logo drawings come from; until one is installed (or
    when it gives none) the windows draw plain stand-in marks. */
void setLogoDrawingsLookup (LogoDrawingsLookup lookup) noexcept;

/** A copy of the first or second logo drawing, or its stand-in. Never null. */
std::unique_ptr<juce::Drawable> copyLogoDrawing (bool second);

} // namespace ovf
