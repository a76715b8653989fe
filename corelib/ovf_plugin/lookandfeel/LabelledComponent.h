#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

/** Holds a caption beside a control: the caption lives in the control's parent,
    follows the control's bounds, visibility and re-parenting, and lights up
    while the mouse is over the control. */
class LabelledComponent : public juce::ComponentListener, public juce::MouseListener
{
public:
    /** Caption positions. */
    enum
    {
        above = 8,
        below = 16
    };

    explicit LabelledComponent (juce::Component& control);
    ~LabelledComponent() override;

    /** Takes the caption (replacing an earlier one) and puts it beside the control. */
    void setCaption (std::unique_ptr<juce::Component> newCaption);
    juce::Component* getCaption() const noexcept { return caption.get(); }

    /** Places the caption by the control's bounds; nothing while the control has no width. */
    void updateCaptionBounds();

    int gap = 2;
    int height = 12;
    /** below, above, or anything else: over the top of the control. */
    int position = below;

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

private:
    void attachCaption();

    juce::Component::SafePointer<juce::Component> control;
    std::unique_ptr<juce::Component> caption;

    JUCE_DECLARE_NON_COPYABLE (LabelledComponent)
};

} // namespace ovf
