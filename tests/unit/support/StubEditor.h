#pragma once

#include "MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ovftest
{

/** A processor with nothing of its own, so that a plain editor can exist. */
class StubProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "stub"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** An empty editor of the product's size with a holding component filling it,
    as the framework editor has. */
class StubEditor : public juce::AudioProcessorEditor
{
public:
    explicit StubEditor (juce::AudioProcessor& processor) : juce::AudioProcessorEditor (processor)
    {
        addAndMakeVisible (holder);
        setSize (285, 522);
    }

    void resized() override { holder.setBounds (getLocalBounds()); }

    juce::Component holder;
};

/** Paints the component alone into an image of its size. */
inline juce::Image paintIntoImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

} // namespace ovftest
