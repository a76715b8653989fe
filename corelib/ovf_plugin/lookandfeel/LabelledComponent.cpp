/*
 * Ties a caption to a control by listening to it: component events re-place, show or re-parent the
 * caption, and mouse events switch its highlight.
 */
#include "LabelledComponent.h"

#include "CaptionHover.h"

namespace ovf
{

LabelledComponent::LabelledComponent (juce::Component& controlToFollow) : control (&controlToFollow)
{
    controlToFollow.addComponentListener (this);
    // Passing true also reports the mouse over the control's nested children.
    controlToFollow.addMouseListener (this, true);
}

LabelledComponent::~LabelledComponent()
{
    // The safe pointer is null if the control was deleted first.
    if (auto* c = control.getComponent())
    {
        c->removeComponentListener (this);
        c->removeMouseListener (this);
    }
}

void LabelledComponent::setCaption (std::unique_ptr<juce::Component> newCaption)
{
    // The previous caption is deleted here, which also takes it out of its parent.
    caption = std::move (newCaption);
    attachCaption();
}

void LabelledComponent::attachCaption()
{
    auto* c = control.getComponent();

    if (caption == nullptr || c == nullptr)
        return;

    // With no parent yet the caption waits; componentParentHierarchyChanged calls this again.
    if (auto* parent = c->getParentComponent())
    {
        parent->addChildComponent (*caption);
        caption->setVisible (c->isVisible());
    }

    updateCaptionBounds();
}

void LabelledComponent::updateCaptionBounds()
{
    auto* c = control.getComponent();

    if (caption == nullptr || c == nullptr || c->getWidth() <= 0)
        return;

    const auto b = c->getBounds();
    const int captionHeight = juce::jmax (height, 0);

    // For a control from y 100 to 140 with the default gap and height, below puts the caption at
    // 142 and above puts it at 86.
    if (position == below)
        caption->setBounds (b.getX(), b.getBottom() + gap, b.getWidth(), captionHeight);
    else if (position == above)
        caption->setBounds (b.getX(), b.getY() - gap - captionHeight, b.getWidth(), captionHeight);
    else
        caption->setBounds (b.getX(), b.getY(), b.getWidth(), captionHeight);
}

void LabelledComponent::componentMovedOrResized (juce::Component&, bool, bool)
{
    updateCaptionBounds();
}

void LabelledComponent::componentVisibilityChanged (juce::Component& component)
{
    if (caption != nullptr)
        caption->setVisible (component.isVisible());
}

void LabelledComponent::componentParentHierarchyChanged (juce::Component&)
{
    attachCaption();
}

void LabelledComponent::mouseEnter (const juce::MouseEvent&)
{
    if (caption != nullptr)
        setCaptionHovered (*caption, true);
}

void LabelledComponent::mouseExit (const juce::MouseEvent&)
{
    if (caption != nullptr)
        setCaptionHovered (*caption, false);
}

} // namespace ovf
