#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

class MessageRouter;
class PluginStore;

/** A named kind of saveable state that loads, applies and saves presets. */
class ConfigurationTarget
{
public:
    ConfigurationTarget (const juce::String& instanceTag, juce::Array<ConfigurationTarget*>& targetList);
    virtual ~ConfigurationTarget();

    const juce::String& getInstanceTag() const noexcept { return instanceTag; }

    /** Applies a tree to the plug-in; returns an error text, empty on success. */
    virtual juce::String sendDataToPlugin (juce::ValueTree& tree) = 0;

private:
    const juce::String instanceTag;
    juce::Array<ConfigurationTarget*>& targets;
};

/** The target "plugin_presets": its presets are the whole "/current" node. */
class PluginPresetConfigurationTarget : public ConfigurationTarget
{
public:
    PluginPresetConfigurationTarget (MessageRouter& router, PluginStore& store,
                                     juce::Array<ConfigurationTarget*>& targetList);

    juce::String sendDataToPlugin (juce::ValueTree& tree) override;

protected:
    MessageRouter& router;
    PluginStore& store;
};

/** Applies a queued host restore on the message thread; the error text is not
    shown, as a host restore has nobody to show it to. */
void applyQueuedState (void* target, juce::ValueTree& tree);

} // namespace ovf
