#pragma once

#include <ovf_plugin/presets/configuration_target.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The preset menu that a top bar drops from its name or load item, built
    for one target. It stands in for the library's drop-down preset list
    until the bars are connected to it, and has the same calls. */
class TopBarPresetMenu
{
public:
    TopBarPresetMenu (ConfigurationTarget& target, MessageRouter& router);

    /** Drops the menu below the component. */
    void showMenu (juce::Component& component);

    /** Acts on a chosen item id (0: the menu was dismissed). */
    void handleMenuResult (int itemId);

private:
    ConfigurationTarget& target;
    MessageRouter& router;

    JUCE_DECLARE_NON_COPYABLE (TopBarPresetMenu)
};

} // namespace ovf
