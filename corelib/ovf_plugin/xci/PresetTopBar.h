#pragma once

#include "TopBarMenu.h"
#include "XmlComponentInterface.h"
#include <ovf_plugin/presets/CurrentPresetWatcher.h>
#include <ovf_plugin/presets/configuration_view_dropdown.h>

#include <memory>

namespace ovf
{

/** What every top bar does, whatever it looks like: it acts on the
    "plugin_presets" target (previous, next, save, its preset menu), keeps the
    top-bar menu, shows the live state's preset name and spans its parent's
    width. A bar derives from it with its own items. */
class PresetTopBar : public juce::Component, public XmlComponentInterface
{
public:
    static constexpr const char* presetTargetName = "plugin_presets";

    explicit PresetTopBar (const ObjConfig& config);
    ~PresetTopBar() override;

    juce::Component* getComponent() override { return this; }
    void configure() override {}

    void parentSizeChanged() override;

    void onPrevious();
    void onNext();
    void onSave();

    /** Shows the live state's preset name. */
    void refreshPresetName();

    ConfigurationTarget* getPresetTarget() const noexcept { return presetTarget; }
    TopBarMenu& getMenu() noexcept { return menu; }
    ConfigurationViewDropdown* getPresetMenu() const noexcept { return presetMenu.get(); }

protected:
    /** Starts showing the preset name, at once and at each change; a derived
        bar calls it once its name item exists. */
    void followPresetName();

    virtual void showPresetName (const juce::String& name) = 0;

private:
    ConfigurationTarget* presetTarget = nullptr;
    std::unique_ptr<CurrentPresetWatcher> presetWatcher;
    std::unique_ptr<ConfigurationViewDropdown> presetMenu;
    TopBarMenu menu;

    JUCE_DECLARE_NON_COPYABLE (PresetTopBar)
};

} // namespace ovf
