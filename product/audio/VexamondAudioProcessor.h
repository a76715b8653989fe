/*
 * Declares the processor the host talks to, answering its fixed questions inline and adding a
 * preset target to the framework's processor.
 */
#pragma once

#include "VexamondPresetConfigurationTarget.h"

#include <ovf_plugin/common/OrvaneProcessor.h>

/* Some of the JUCE functions overridden below are marked deprecated; the warning is off only up to
   the matching end macro after the class. */
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

/** The product's processor: the framework processor with the product's
    definition, engine and preset target. */
class VexamondAudioProcessor : public ovf::OrvaneProcessor
{
public:
    VexamondAudioProcessor();
    ~VexamondAudioProcessor() override;

    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    /* The host counts channels from 0 and the names count from 1, so index 0 is called "1". */
    const juce::String getInputChannelName (int index) const override { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }
    bool silenceInProducesSilenceOut() const override { return false; }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    VexamondPresetConfigurationTarget& getPresetTarget() noexcept { return presetTarget; }

private:
    /* Constructed after the base class, whose message router and store it is given, and destroyed
       before it. */
    VexamondPresetConfigurationTarget presetTarget;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

/** The engine factory handed to the framework. */
ovf::OrvaneSubProcessor* makeVexamondEngine (ovf::OrvaneProcessorInit& init);
