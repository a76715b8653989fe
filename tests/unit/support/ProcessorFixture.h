#pragma once

#include "SettingsSandbox.h"

#include <audio/VexamondAudioProcessor.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace ovftest
{

/** A product processor driven directly, as a host would, in a profile of its
    own, with helpers that make store changes reach the engine without waiting
    for timers. */
class ProcessorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<VexamondAudioProcessor>();
        processor->setRateAndBufferSizeDetails (44100.0, 512);
        processor->prepareToPlay (44100.0, 512);
    }

    void TearDown() override { processor.reset(); }

    /** Makes the processor's input mono (mono in, stereo out). */
    void useMonoInput()
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (processor->setBusesLayout (layout));
        processor->prepareToPlay (44100.0, 512);
    }

    /** Writes properties below "/current" and sends the audio side a copy. */
    void setCurrentProperties (const juce::String& nodePath,
                               const std::map<juce::String, juce::var>& properties)
    {
        auto node = StorePath (processor->getStore().getRoot(), "/current/" + nodePath).findOrCreate();

        for (auto& [name, value] : properties)
            node.setProperty (name, value, nullptr);

        processor->getStore().getAudioThreadMirror().postSnapshot();
    }

    // Before the processor: its store reads and writes the profile's settings.
    SettingsSandbox settings;
    std::unique_ptr<VexamondAudioProcessor> processor;
};

} // namespace ovftest
