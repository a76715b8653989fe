/*
 * Ties a top bar to one preset target. The constructor looks the target up by its instance tag
 * and, if a message router is there too, builds the drop-down for it; both may be absent, so the
 * actions test for null first. Name display starts when a derived bar calls followPresetName: from
 * then on the watcher's callback runs refreshPresetName, which passes the current name to the
 * bar's own showPresetName.
 */
#include "PresetTopBar.h"

#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/presets/configuration_target.h>

namespace ovf
{

namespace
{
// Null entries are skipped and the first match wins. The result is null when there is no list or
// no match.
ConfigurationTarget* findTarget (const ObjConfig& config, const juce::String& name)
{
    if (config.configurationTargets != nullptr)
        for (auto* target : *config.configurationTargets)
            if (target != nullptr && target->getInstanceTag() == name)
                return target;

    return nullptr;
}
} // namespace

PresetTopBar::PresetTopBar (const ObjConfig& buildConfig)
    : XmlComponentInterface (buildConfig), presetTarget (findTarget (buildConfig, presetTargetName)),
      menu (buildConfig.messageRouter, buildConfig.store)
{
    if (presetTarget != nullptr && config.messageRouter != nullptr)
        presetMenu =
            std::make_unique<ConfigurationViewDropdown> (*presetTarget, config.messageRouter->getRouter());
}

PresetTopBar::~PresetTopBar()
{
    // The watcher's callback captures this bar, so the watcher must not outlive it.
    presetMenu.reset();
    presetWatcher.reset();
}

void PresetTopBar::followPresetName()
{
    if (presetTarget != nullptr)
    {
        presetWatcher = std::make_unique<CurrentPresetWatcher> (presetTarget->getStateCursor());
        presetWatcher->setCallback ([this] { refreshPresetName(); });
    }
}

void PresetTopBar::parentSizeChanged()
{
    // Only the width follows the parent: a bar 40 high in a parent resized to 900 becomes 900 by
    // 40 at its old position.
    if (auto* parent = getParentComponent())
        setBounds (getX(), getY(), parent->getWidth(), getHeight());
}

void PresetTopBar::onPrevious()
{
    if (presetTarget != nullptr)
        presetTarget->loadPreviousPreset();
}

void PresetTopBar::onNext()
{
    if (presetTarget != nullptr)
        presetTarget->loadNextPreset();
}

void PresetTopBar::onSave()
{
    // Saving goes out as a message that carries the target's name, so it needs the router but not
    // the target.
    if (config.messageRouter != nullptr)
        config.messageRouter->dispatch (Msg {savePresetMessageId, juce::String (presetTargetName)});
}

void PresetTopBar::refreshPresetName()
{
    if (presetWatcher != nullptr)
        showPresetName (presetWatcher->getMetadata().getPresetDisplayName());
}

} // namespace ovf
