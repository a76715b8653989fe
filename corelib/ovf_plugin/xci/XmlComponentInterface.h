#pragma once

#include "ComponentDesigner.h"
#include "ObjConfig.h"
#include "UiDefinition.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The part of every widget that the builder talks to: it reaches the widget's
    component, lets the widget read its attributes, places it under its parent
    and applies the attributes that all widgets share. Every later change of the
    widget's gui node attaches the widget again. Message thread only. */
class XmlComponentInterface
{
public:
    explicit XmlComponentInterface (const ObjConfig& config);
    virtual ~XmlComponentInterface();

    virtual juce::Component* getComponent() = 0;

    /** Reads the widget's plain attributes and builds or updates its content.
        Runs at every attach, before the component has a parent or bounds. */
    virtual void configure() = 0;

    /** Moves the component under the parent, on top of its siblings, and
        applies the definition to it. */
    void attachToParent (juce::Component* parent);

    void applyCommonAttributes (juce::Component& component);

    const ObjConfig& getConfig() const noexcept { return config; }
    UiDefinition& getDefinition() noexcept { return *definition; }
    const UiDefinition& getDefinition() const noexcept { return *definition; }

    /** The GUI-editing overlay made at the last attach, or null before the first. */
    ComponentDesigner* getDesigner() const noexcept { return designer.get(); }

protected:
    ObjConfig config;
    std::unique_ptr<UiDefinition> definition;
    std::unique_ptr<ComponentDesigner> designer;

private:
    JUCE_DECLARE_NON_COPYABLE (XmlComponentInterface)
};

} // namespace ovf
