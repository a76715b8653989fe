/*
 * Keeps a list of live targets and applies preset trees to the store. Targets enter the list on
 * construction and leave it on destruction, so the list must outlive them. Queued restores arrive
 * through applyQueuedState and end in the same sendDataToPlugin.
 */
#include "ConfigurationTarget.h"

#include "../store/ApplyStoreChange.h"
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
    auto incoming = tree.getType() == juce::Identifier ("current") ? tree : tree.createCopy();

    // Swapped whole, so that bindings inside "current" follow it to the new node.
    applyStoreChange (store.getCurrent(), incoming);
    return {};
}

void applyQueuedState (void* target, juce::ValueTree& tree)
{
    // The cast is unchecked: the pointer must have been a ConfigurationTarget* when it became
    // void*, not a pointer to a derived class.
    static_cast<ConfigurationTarget*> (target)->sendDataToPlugin (tree);
}

} // namespace ovf
