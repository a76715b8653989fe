#pragma once

#include <ovf_plugin/presets/ConfigurationTarget.h>

/** The product's preset target: repairs two settings of every incoming state
    before it is applied like any other preset. */
class VexamondPresetConfigurationTarget : public ovf::PluginPresetConfigurationTarget
{
public:
    using ovf::PluginPresetConfigurationTarget::PluginPresetConfigurationTarget;

    juce::String sendDataToPlugin (juce::ValueTree& tree) override;

    /** The product's fix-ups alone, on a tree about to become "/current". */
    static void fixUpIncomingState (juce::ValueTree& tree);
};
