#include "VexamondAudioProcessorEditor.h"

#include <audio/VexamondAudioProcessor.h>

VexamondAudioProcessorEditor::VexamondAudioProcessorEditor (VexamondAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
{
    setSize (defaultWidth, defaultHeight);
}

VexamondAudioProcessorEditor::~VexamondAudioProcessorEditor() = default;

void VexamondAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1b1d21));
    g.setColour (ovf::brightGrey);
    g.setFont (16.0f);
    g.drawText ("Vexamond Sola", getLocalBounds().removeFromTop (40), juce::Justification::centred);
}
