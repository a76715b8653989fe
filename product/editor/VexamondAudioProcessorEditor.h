#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VexamondAudioProcessor;

/** The product's editor window. */
class VexamondAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int defaultWidth = 285;
    static constexpr int defaultHeight = 522;

    explicit VexamondAudioProcessorEditor (VexamondAudioProcessor& processor);
    ~VexamondAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
};
