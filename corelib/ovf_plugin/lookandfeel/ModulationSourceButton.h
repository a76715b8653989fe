#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The colour of a modulation source by its name ("LFO1", "VEL", "LFO2",
    "HUMAN", "OPEN"); any other name is grey. */
juce::Colour getModulationColour (const juce::String& sourceName);

/** Picks one modulation source: its name on a tile in the source's colour when
    on, in that colour on dark when off. */
class ModulationSourceButton : public juce::Button
{
public:
    ModulationSourceButton (const juce::String& sourceName, juce::Colour sourceColour);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    juce::String sourceName;
    juce::Colour sourceColour;
};

} // namespace ovf
