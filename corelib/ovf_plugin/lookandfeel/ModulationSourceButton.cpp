/*
 * Draws a flat tile for one modulation source and looks up source colours by name. The button
 * keeps the colour it was built with and does not call the lookup itself.
 */
#include "ModulationSourceButton.h"

namespace ovf
{

juce::Colour getModulationColour (const juce::String& sourceName)
{
    struct Entry
    {
        const char* name;
        juce::uint32 colour;
    };

    static constexpr Entry colours[] = {
        {"LFO1", 0xff90ee90},  {"VEL", 0xffffa500},  {"LFO2", 0xffadd8e6},
        {"HUMAN", 0xff9acd32}, {"OPEN", 0xffff0000},
    };

    // The match is exact and case-sensitive, so "lfo1" falls through to the grey below.
    for (auto& entry : colours)
        if (sourceName == entry.name)
            return juce::Colour (entry.colour);

    return juce::Colour (0xff555555);
}

ModulationSourceButton::ModulationSourceButton (const juce::String& name, juce::Colour colour)
    : juce::Button (name), sourceName (name), sourceColour (colour)
{
}

void ModulationSourceButton::paintButton (juce::Graphics& g, bool, bool)
{
    const juce::Colour dark (0xff101010);
    const bool on = getToggleState();

    // Tile and ink swap roles with the toggle state, so the name stays readable either way.
    g.setColour (on ? sourceColour : dark);
    g.fillRect (g.getClipBounds());

    g.setColour (on ? dark : sourceColour);
    g.drawRect (getLocalBounds(), 1);
    g.setFont (10.0f);
    g.drawText (sourceName, getLocalBounds(), juce::Justification::centred, false);
}

} // namespace ovf
