#pragma once

#include <ovf_plugin/presets/configuration_target.h>

/** The product's preset target: repairs two settings of every incoming state
    (library presets, the "Default" preset at start-up and host restores
    alike) before it is applied like any other preset. */
class VexamondPresetConfigurationTarget : public ovf::PluginPresetConfigurationTarget
{
public:
    using ovf::PluginPresetConfigurationTarget::PluginPresetConfigurationTarget;

    juce::String sendDataToPlugin (juce::ValueTree state) override;
    void repairIncomingState (juce::ValueTree& state) const override { fixUpIncomingState (state); }

    /** The product's fix-ups alone, on a tree about to become "/current". */
    static void fixUpIncomingState (juce::ValueTree& tree);
};
