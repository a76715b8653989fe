/*
 * Repairs each incoming state, then hands it to the framework's preset target to be applied.
 */
#include "VexamondPresetConfigurationTarget.h"

void VexamondPresetConfigurationTarget::fixUpIncomingState (juce::ValueTree& tree)
{
    auto other = tree.getChildWithName ("other");

    if (! other.isValid())
        return;

    // A missing property reads as empty text, so absent and blank values both become 0.
    if (other.getProperty ("shift_lrswap").toString().isEmpty())
        other.setProperty ("shift_lrswap", 0, nullptr);

    auto routing = other.getChildWithName ("input_routing");

    // States saved with the routing switched off come back with it on and neutral.
    if (routing.isValid() && (int) routing.getProperty ("enabled") == 0)
    {
        // A missing "enabled" also converts to 0, so such a state is reset too.
        routing.setProperty ("enabled", 1, nullptr);
        routing.setProperty ("channel_l_on", 1, nullptr);
        routing.setProperty ("channel_l_phase", juce::String(), nullptr);
        routing.setProperty ("channel_r_on", 1, nullptr);
        routing.setProperty ("channel_r_phase", juce::String(), nullptr);
        routing.setProperty ("channel_input_routing", juce::String(), nullptr);
    }
}

juce::String VexamondPresetConfigurationTarget::sendDataToPlugin (juce::ValueTree state)
{
    // A ValueTree is a handle to shared data: the repairs also show in the caller's tree.
    fixUpIncomingState (state);
    return ovf::PluginPresetConfigurationTarget::sendDataToPlugin (state);
}
