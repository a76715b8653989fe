#pragma once

#include "../interthread/AutoMessageHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

class XmlComponentInterface;

/** A widget's layout aid: while GUI editing is on ("system/toggle_edit_gui"),
    a translucent overlay over the widget shows its bounds and name, outlines
    the siblings that share its left or top edge, lets the user drag the widget
    and opens the properties window on a press. It changes the live component
    only; nothing goes back to the definition. Message thread only. */
class ComponentDesigner : public juce::Component
{
public:
    /** Without a router the overlay never switches on by message. */
    ComponentDesigner (juce::Component& target, XmlComponentInterface& widget, MessageRouterProxy* router);
    ~ComponentDesigner() override;

    /** Shows the overlay over a visible target while editing, removes it otherwise. */
    void updateOverlay();

    bool isEditing() const noexcept { return editing; }
    bool isDragging() const noexcept { return dragging; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    bool editing = false;
    bool dragging = false;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    // The target can go before its overlay when a widget owns its component as a member.
    juce::Component::SafePointer<juce::Component> target;
    juce::Component::SafePointer<juce::Component> targetParent;
    XmlComponentInterface& widget;
    juce::Point<int> dragStart;

    JUCE_DECLARE_NON_COPYABLE (ComponentDesigner)
};

} // namespace ovf
