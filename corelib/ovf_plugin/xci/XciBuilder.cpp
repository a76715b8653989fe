/*
 * Turns a definition tree into live widgets. The tree walk calls build for a node, which looks up
 * a factory by the node's type, keeps the new widget and attaches it to the component on top of
 * parentStack, then pushes its own component for the nodes nested in it. The walk's second
 * callback pops that entry again, so each build has to push exactly one, even for an unknown type.
 */
#include "XciBuilder.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../store/StorePath.h"

namespace ovf
{

XciBuilder::~XciBuilder()
{
    // The stack holds plain pointers into the widgets, so it is emptied first. Widgets then go
    // from last to first, which removes nested ones before the parent they were attached to.
    parentStack.clear();

    while (! widgets.empty())
        widgets.pop_back();
}

void XciBuilder::buildInterface (const ObjConfig& baseConfig, juce::Component& holdingComponent,
                                 const juce::ValueTree& definition)
{
    const auto config = baseConfig;
    pushParent (&holdingComponent);
    walkValueTree (
        definition,
        [this, &config] (const juce::String& path, juce::ValueTree& node) { build (config, path, node); },
        [this] (const juce::String&, juce::ValueTree&) { popParent(); });
}

void XciBuilder::build (const ObjConfig& baseConfig, const juce::String& objectPath,
                        const juce::ValueTree& node)
{
    // Each widget gets its own copy, so the node and path set here do not leak into its siblings.
    auto config = baseConfig;
    config.node = node;
    config.objectPath = objectPath;

    const auto type = UiDefinition (node).getObjectTree().getProperty ("type").toString();
    auto* parent = parentStack.empty() ? nullptr : parentStack.back();
    const auto& factories = getXciFactoryMap();
    const auto factory = factories.find (type);

    if (factory == factories.end())
    {
        // The node's children still find a parent: they attach to this node's.
        reportSystemError (errorLevelError, "corelib\\ovf_plugin\\xci\\XciBuilder", __LINE__,
                           "Unknown widget type \"" + type + "\" at " + objectPath);
        parentStack.push_back (parent);
        return;
    }

    widgets.emplace_back (factory->second (config));
    auto& widget = *widgets.back();
    widget.attachToParent (parent);
    parentStack.push_back (widget.getComponent());
}

void XciBuilder::popParent()
{
    if (! parentStack.empty())
        parentStack.pop_back();
}

} // namespace ovf
