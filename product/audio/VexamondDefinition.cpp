#include "VexamondDefinition.h"

#include <ovf_plugin/interthread/parameters.h>
#include <ovf_plugin/xci/ParameterNodes.h>

namespace
{
struct ParameterDeclaration
{
    int index;
    const char* name;
    float minimum, maximum, defaultValue;
};

// Declared in the order their knobs are created; the index alone decides the host order.
constexpr ParameterDeclaration parameterDeclarations[] = {
    { 0, "Stereo Width", 0.0f, 3.0f, 1.0f },
    { 2, "Stereo Pan", -1.0f, 1.0f, 0.0f },
    { 1, "Stereo Rotation", -1.0f, 1.0f, 0.0f },
};

struct BoundSetting
{
    const char* property;
    juce::var defaultValue;
};

void declareParameter (juce::ValueTree root, const ParameterDeclaration& declaration)
{
    const juce::String index (declaration.index);
    auto info = root.getOrCreateChildWithName ("parameter_info", nullptr).getOrCreateChildWithName (index, nullptr);
    info.setProperty ("info",
                      new ovf::ParameterRepresentation (declaration.index, declaration.name, {}, declaration.minimum,
                                                        declaration.maximum, declaration.defaultValue, 1.0f),
                      nullptr);
    info.setProperty ("name_debug", declaration.name, nullptr);

    ovf::ensureParameterStoreNode (root, *ovf::getParameterRepresentation (root, declaration.index));
}
} // namespace

void VexamondDefinition::initialise (ovf::PluginStore& store)
{
    auto root = store.getRoot();

    for (auto& declaration : parameterDeclarations)
        declareParameter (root, declaration);

    const BoundSetting routingSettings[] = {
        { "channel_l_on", true },      { "channel_r_on", true },          { "channel_l_phase", false },
        { "channel_r_phase", false },  { "channel_input_routing", 0 },    { "enabled", true },
    };

    auto routing = StorePath (root, "/current/other/input_routing").findOrCreate();

    for (auto& setting : routingSettings)
        routing.setProperty (setting.property, setting.defaultValue, nullptr);
}
