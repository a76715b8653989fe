#include "VexamondAudioProcessorEditor.h"

#include <audio/VexamondAudioProcessor.h>

VexamondAudioProcessorEditor::VexamondAudioProcessorEditor (VexamondAudioProcessor& processorToUse)
    : ovf::OrvanePluginEditor (processorToUse, &sizeConstrainer)
{
    // Held until the interface is built. Every editor re-applies the shared
    // colour scheme here, so colours changed since the last editor opened are
    // overwritten.
    ovf::SharedLookAndFeel lookAndFeel;
    lookAndFeel->applyColourScheme();

    // The maximum height stays unlimited: with the fixed ratio the maximum width bounds it.
    sizeConstrainer.setFixedAspectRatio ((double) ((float) designWidth / (float) designHeight));
    sizeConstrainer.setMinimumWidth ((int) ((float) designWidth * 0.75f));
    sizeConstrainer.setMinimumHeight ((int) ((float) designHeight * 0.75f));
    sizeConstrainer.setMaximumWidth ((int) ((float) designWidth * 1.5f));

    restoreWindowSize (designWidth, designHeight);
    buildInterface();
}

VexamondAudioProcessorEditor::~VexamondAudioProcessorEditor() = default;

void VexamondAudioProcessorEditor::layoutContent()
{
    saveWindowSize (getWidth(), getHeight());

    auto& holding = getHoldingComponent();
    holding.setBounds (holding.getX(), holding.getY(), designWidth, designHeight);
    holding.setTransform (juce::AffineTransform::scale ((float) getWidth() / (float) designWidth));
}
