/*
 * Builds the plug-in's processor from the product's description, store definition and engine
 * factory, loads the default preset before construction is finished, and accepts only a stereo
 * output fed by a mono or stereo input.
 */
#include "VexamondAudioProcessor.h"

#include "Vexamond.h"
#include "VexamondDefinition.h"
#include "VexamondProductDescription.h"

#include <editor/VexamondAudioProcessorEditor.h>

ovf::OrvaneSubProcessor* makeVexamondEngine (ovf::OrvaneProcessorInit& init)
{
    return new Vexamond (init);
}

VexamondAudioProcessor::VexamondAudioProcessor()
    : ovf::OrvaneProcessor (getVexamondDescription(), new VexamondDefinition(),
                            ovf::EngineFactory (&makeVexamondEngine)),
      presetTarget (getMessageRouter(), getStore(), configurationTargets)
{
    // The user's "Default" preset, else the factory's, is where a new instance starts.
    presetTarget.loadDefaultPreset();

    finishConstruction();
}

VexamondAudioProcessor::~VexamondAudioProcessor()
{
    // Comes before presetTarget is destroyed: members go after this body, and the base class after
    // them.
    beginTeardown();
}

bool VexamondAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono in with stereo out is accepted; stereo in with mono out is not.
    const auto in = layouts.getMainInputChannelSet();
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo() &&
           (in == juce::AudioChannelSet::stereo() || in == juce::AudioChannelSet::mono());
}

juce::AudioProcessorEditor* VexamondAudioProcessor::createEditor()
{
    return new VexamondAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VexamondAudioProcessor();
}
