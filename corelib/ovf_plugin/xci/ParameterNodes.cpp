/*
 * Builds and refreshes the store's parameter nodes from their descriptions. Both entry points
 * write metadata through setMetadata: one fills gaps only, the other overwrites. Values are
 * touched only by ensureParameterStoreNode.
 */
#include "ParameterNodes.h"

#include "../interthread/parameters.h"
#include "../store/PluginStore.h"

namespace ovf
{

namespace
{
// The tree is passed by value but shares its node, so writes reach the store. They bypass undo.
void setMetadata (juce::ValueTree metadata, const ParameterRepresentation& representation,
                  bool onlyWhenMissing)
{
    auto set = [&] (const juce::Identifier& name, const juce::var& value)
    {
        if (! onlyWhenMissing || ! metadata.hasProperty (name))
            metadata.setProperty (name, value, nullptr);
    };

    set ("max", (double) representation.maximum);
    set ("min", (double) representation.minimum);
    set ("skew", (double) representation.skew);
    set ("name", representation.name);
}
} // namespace

void ensureParameterStoreNode (juce::ValueTree storeRoot, const ParameterRepresentation& representation)
{
    auto parameter = storeRoot.getOrCreateChildWithName ("current", nullptr)
                         .getOrCreateChildWithName ("params", nullptr)
                         .getOrCreateChildWithName (juce::String (representation.index), nullptr);

    setMetadata (parameter.getOrCreateChildWithName ("metadata", nullptr), representation, true);

    auto value = parameter.getOrCreateChildWithName ("value", nullptr);

    // A new node starts at the default; an existing value, perhaps from a restored state, is only
    // repaired.
    if (! value.hasProperty ("value"))
        value.setProperty ("value", (double) representation.defaultValue, nullptr);
    else
        PluginParameterDatabase::repairValueNode (value, representation);
}

void restoreParameterMetadata (juce::ValueTree storeRoot)
{
    // If either level is missing this is an invalid tree with no children, so the loop does
    // nothing and creates nothing.
    auto params = storeRoot.getChildWithName ("current").getChildWithName ("params");

    for (int i = 0; i < params.getNumChildren(); ++i)
    {
        auto parameter = params.getChild (i);
        auto metadata = parameter.getOrCreateChildWithName ("metadata", nullptr);
        // The node's type name is the parameter index, so "12" gives 12.
        const int index = parameter.getType().toString().getIntValue();

        // Nodes without a description keep the metadata they have.
        if (auto* representation = getParameterRepresentation (storeRoot, index))
            setMetadata (metadata, *representation, false);
    }
}

} // namespace ovf
