#include "ComponentDesigner.h"

#include "ComponentPropertiesEditor.h"
#include "ComponentPropertiesWindow.h"
#include "XmlComponentInterface.h"

#include <ovf_plugin/lookandfeel/EnclosingEditor.h>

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
        // The editor's key says on or off for all of them at once, so a key
        // that opened the overlays always closes every one of them.
        messageHandler->addHandler ("system/toggle_edit_gui",
                                    [this] (const Msg& message)
                                    {
                                        editing =
                                            message.payload.isBool() ? (bool) message.payload : ! editing;
                                        updateOverlay();

                                        if (! editing && target != nullptr)
                                            ComponentPropertiesWindow::closeIn (getOwnEditorArea (*target));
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
    if (target == nullptr)
        return;

    ComponentPropertiesWindow::showFor (getOwnEditorArea (*target), widget);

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
    auto x = dragStart.x + (int) std::nearbyint (travel.x);
    auto y = dragStart.y + (int) std::nearbyint (travel.y);

    // A widget dragged out of its parent could not be seen or grabbed again:
    // it stays inside (one larger than its parent keeps covering it).
    if (targetParent != nullptr)
    {
        const auto spareWidth = targetParent->getWidth() - target->getWidth();
        const auto spareHeight = targetParent->getHeight() - target->getHeight();
        x = juce::jlimit (juce::jmin (0, spareWidth), juce::jmax (0, spareWidth), x);
        y = juce::jlimit (juce::jmin (0, spareHeight), juce::jmax (0, spareHeight), y);
    }

    target->setBounds (x, y, target->getWidth(), target->getHeight());
}

void ComponentDesigner::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

bool ComponentDesigner::keyPressed (const juce::KeyPress& key)
{
    // The editor's own key passes on to the editor, which switches every
    // overlay, this one included.
    if (key == juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0))
        return false;

    editing = false;
    updateOverlay();
    return true;
}

} // namespace ovf
