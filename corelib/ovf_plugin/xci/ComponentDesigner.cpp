#include "ComponentDesigner.h"

#include "ComponentPropertiesEditor.h"
#include "ComponentPropertiesWindow.h"
#include "XmlComponentInterface.h"

#include <cmath>

namespace ovf
{

ComponentDesigner::ComponentDesigner (juce::Component& targetComponent, XmlComponentInterface& widgetToEdit,
                                      MessageRouterProxy* router)
    : target (&targetComponent), targetParent (targetComponent.getParentComponent()), widget (widgetToEdit)
{
    setName (targetComponent.getName() + "-designer");
    setWantsKeyboardFocus (true);

    if (router != nullptr)
    {
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*router);
        // Each overlay inverts its own flag, so one switched off by a key
        // comes back on while the others go.
        messageHandler->addHandler ("system/toggle_edit_gui",
                                    [this] (const Msg&)
                                    {
                                        editing = ! editing;
                                        updateOverlay();
                                    });
    }
}

ComponentDesigner::~ComponentDesigner()
{
    messageHandler.reset();
}

void ComponentDesigner::updateOverlay()
{
    if (! editing)
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);
        return;
    }

    if (target == nullptr || ! target->isVisible())
        return;

    setVisible (true);

    // A vertical bar slider draws its value over everything below it.
    auto* slider = dynamic_cast<juce::Slider*> (target.getComponent());

    if (slider != nullptr && slider->getSliderStyle() == juce::Slider::LinearBarVertical)
        target->addChildComponent (this);
    else
        target->addChildComponent (this, 0);

    setBounds (0, 0, target->getWidth(), target->getHeight());
}

void ComponentDesigner::paint (juce::Graphics& g)
{
    if (target == nullptr)
        return;

    const auto area = getLocalBounds().toFloat();

    if (isMouseOver (false))
    {
        g.fillAll (juce::Colour (0xff000000).withAlpha ((juce::uint8) 76));
        g.setColour (juce::Colour (0xffffffff));
        g.drawRect (area, 1.0f);
        g.setFont (10.0f);
        g.drawText (target->getName(), getLocalBounds(), juce::Justification::centred);
    }
    else
    {
        g.setColour (juce::Colour (0xffffffff).withAlpha ((juce::uint8) 76));
        g.drawRect (area, 1.0f);
    }

    auto* parent = target->getParentComponent();

    if (parent == nullptr)
        return;

    g.setColour (juce::Colour (0xff008000).withAlpha ((juce::uint8) 64));

    for (auto* sibling : parent->getChildren())
    {
        if (sibling == target.getComponent())
            continue;

        if (sibling->getX() != target->getX() && sibling->getY() != target->getY())
            continue;

        g.drawRect (getLocalArea (parent, sibling->getBoundsInParent()).toFloat(), 2.0f);
    }
}

void ComponentDesigner::mouseEnter (const juce::MouseEvent&)
{
    if (isMouseOver (false))
        repaint();
}

void ComponentDesigner::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void ComponentDesigner::mouseDown (const juce::MouseEvent&)
{
    if (auto* window = ComponentPropertiesWindow::getInstance())
        window->setContentOwned (new ComponentPropertiesEditor (widget), true);

    if (target == nullptr)
        return;

    targetParent = target->getParentComponent();
    dragStart = target->getPosition();
    dragging = true;
}

void ComponentDesigner::mouseDrag (const juce::MouseEvent& event)
{
    if (target == nullptr)
        return;

    targetParent = target->getParentComponent();

    // Both positions are in the overlay's current coordinates, so their
    // difference is the mouse's travel even though the overlay moves along.
    const auto travel = event.position - event.mouseDownPosition;
    const auto dx = (int) std::nearbyint (travel.x);
    const auto dy = (int) std::nearbyint (travel.y);
    target->setBounds (dragStart.x + dx, dragStart.y + dy, target->getWidth(), target->getHeight());
}

void ComponentDesigner::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

bool ComponentDesigner::keyPressed (const juce::KeyPress&)
{
    editing = false;
    updateOverlay();
    return true;
}

} // namespace ovf
