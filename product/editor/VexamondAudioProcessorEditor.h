#pragma once

#include <ovf_plugin/common/OrvanePluginEditor.h>

class VexamondAudioProcessor;

/** The product's editor window: the framework editor with a fixed aspect
    ratio, limits of 0.75 and 1.5 times the design width, and the content laid
    out once at the design size and scaled as a whole to the window's width. */
class VexamondAudioProcessorEditor : public ovf::OrvanePluginEditor
{
public:
    static constexpr int defaultWidth = 285;
    static constexpr int defaultHeight = 522;

    explicit VexamondAudioProcessorEditor (VexamondAudioProcessor& processor);
    ~VexamondAudioProcessorEditor() override;

    juce::ComponentBoundsConstrainer& getSizeConstrainer() noexcept { return sizeConstrainer; }

protected:
    /** Saves the size and scales the content, laid out at the design size, to the width. */
    void layoutContent() override;

private:
    int designWidth = defaultWidth;
    int designHeight = defaultHeight;
    // Handed to the framework editor before it is constructed: it only keeps the address.
    juce::ComponentBoundsConstrainer sizeConstrainer;
};
