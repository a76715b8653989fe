/*
 * Carries a widget from its definition node to a placed component. The constructor declares the
 * shared attributes and registers a change action; attachToParent then configures the widget, adds
 * it to the parent and applies those attributes, and later changes run the same path again.
 */
#include "XmlComponentInterface.h"

namespace ovf
{

XmlComponentInterface::XmlComponentInterface (const ObjConfig& buildContext)
    : config (buildContext), definition (std::make_unique<UiDefinition> (buildContext.node))
{
    definition->declareAttribute ("visible", true, "Is component visible");
    definition->declareAttribute ("enabled", true, "Is component enabled");
    definition->declareAttribute ("name", "Unnamed", "Gui label or name of component");

    definition->addChangeAction (this,
                                 [this]
                                 {
                                     // Before the first attach there is no parent, so a change
                                     // does nothing here.
                                     if (auto* component = getComponent())
                                         if (auto* parent = component->getParentComponent())
                                             attachToParent (parent);
                                 });
}

XmlComponentInterface::~XmlComponentInterface()
{
    // The overlay and then the definition go first, so that neither a message
    // nor a binding calls into a half-destroyed widget.
    designer.reset();
    definition.reset();
}

void XmlComponentInterface::attachToParent (juce::Component* parent)
{
    auto* component = getComponent();

    if (component == nullptr || parent == nullptr)
        return;

    // Removed even when the parent stays the same, so that adding it again puts it on top.
    if (auto* oldParent = component->getParentComponent())
        oldParent->removeChildComponent (oldParent->getIndexOfChildComponent (component));

    configure();
    // Added without being made visible: the "visible" attribute decides that in the next step.
    parent->addChildComponent (component);
    applyCommonAttributes (*component);
    definition->refreshBindings();
}

void XmlComponentInterface::applyCommonAttributes (juce::Component& component)
{
    const auto gui = definition->getGuiTree();

    // "x" takes precedence over "bounds"; with neither, the component keeps its present bounds.
    if (gui.hasProperty ("x"))
        component.setBounds (definition->getGuiRectangle());
    else if (gui.hasProperty ("bounds"))
        definition->getRelativeBounds().applyToComponent (component);

    // A missing property reads as an empty string, which clears an earlier tooltip.
    if (auto* tooltipClient = dynamic_cast<juce::SettableTooltipClient*> (&component))
        tooltipClient->setTooltip (gui.getProperty ("tooltip").toString());

    component.setName (definition->getName());
    component.setComponentID (gui.getProperty ("component_id").toString());
    component.setEnabled ((bool) definition->getAttribute ("enabled"));
    component.setVisible ((bool) definition->getAttribute ("visible"));

    designer = std::make_unique<ComponentDesigner> (component, *this, config.messageRouter);
}

} // namespace ovf
