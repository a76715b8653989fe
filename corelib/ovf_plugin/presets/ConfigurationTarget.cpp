#include "ConfigurationTarget.h"

#include "../store/PluginStore.h"

namespace ovf
{

ConfigurationTarget::ConfigurationTarget (const juce::String& tag, juce::Array<ConfigurationTarget*>& targetList)
    : instanceTag (tag), targets (targetList)
{
    targets.add (this);
}

ConfigurationTarget::~ConfigurationTarget()
{
    targets.removeAllInstancesOf (this);
}

PluginPresetConfigurationTarget::PluginPresetConfigurationTarget (MessageRouter& routerToUse, PluginStore& storeToUse,
                                                                  juce::Array<ConfigurationTarget*>& targetList)
    : ConfigurationTarget ("plugin_presets", targetList), router (routerToUse), store (storeToUse)
{
}

juce::String PluginPresetConfigurationTarget::sendDataToPlugin (juce::ValueTree& tree)
{
    auto& root = store.getRoot();
    const int index = root.indexOf (store.getCurrent());
    auto incoming = tree.getType() == juce::Identifier ("current") ? tree : tree.createCopy();

    if (index >= 0)
    {
        root.removeChild (index, nullptr);
        root.addChild (incoming, index, nullptr);
    }
    else
    {
        root.addChild (incoming, 0, nullptr);
    }

    return {};
}

void applyQueuedState (void* target, juce::ValueTree& tree)
{
    static_cast<ConfigurationTarget*> (target)->sendDataToPlugin (tree);
}

} // namespace ovf
