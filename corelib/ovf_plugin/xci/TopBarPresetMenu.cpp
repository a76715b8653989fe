/*
 * Holds a preset target and a message router by reference, so both have to outlive the object.
 */
#include "TopBarPresetMenu.h"

namespace ovf
{

TopBarPresetMenu::TopBarPresetMenu (ConfigurationTarget& targetToUse, MessageRouter& routerToUse)
    : target (targetToUse), router (routerToUse)
{
}

void TopBarPresetMenu::showMenu (juce::Component&)
{
    juce::ignoreUnused (target, router);
}

void TopBarPresetMenu::handleMenuResult (int) {}

} // namespace ovf
