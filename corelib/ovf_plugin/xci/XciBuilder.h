#pragma once

#include "XciFactoryMap.h"

#include <vector>

namespace ovf
{

/** Turns the store's "definition" tree into live widgets, one per "object"
    node, each placed under the component of its parent object. Owns every
    widget it makes. Message thread only. */
class XciBuilder
{
public:
    XciBuilder() = default;
    ~XciBuilder();

    /** Builds every object below the definition node under the holding component. */
    void buildInterface (const ObjConfig& baseConfig, juce::Component& holdingComponent,
                         const juce::ValueTree& definition);

    /** The enter step of the walk: creates, attaches and pushes one widget. */
    void build (const ObjConfig& baseConfig, const juce::String& objectPath, const juce::ValueTree& node);

    /** The exit step of the walk. */
    void popParent();

    void pushParent (juce::Component* parent) { parentStack.push_back (parent); }

    const std::vector<std::unique_ptr<XmlComponentInterface>>& getWidgets() const noexcept { return widgets; }

private:
    std::vector<std::unique_ptr<XmlComponentInterface>> widgets;
    std::vector<juce::Component*> parentStack;

    JUCE_DECLARE_NON_COPYABLE (XciBuilder)
};

} // namespace ovf
