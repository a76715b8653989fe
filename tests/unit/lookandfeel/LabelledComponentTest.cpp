/*
 * Checks that a LabelledComponent keeps a caption beside the control it watches. Moving,
 * reparenting or hiding the control must do the same to the caption, and the mouse handlers must
 * light and dim it. The caption belongs to the LabelledComponent once setCaption has taken it.
 */
#include <ovf_plugin/lookandfeel/LabelledComponent.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <support/SyntheticMouse.h>

#include <gtest/gtest.h>

using ovftest::SyntheticMouse;

using namespace ovf;

TEST (LabelledComponent, PlacesItsCaptionByTheControl)
{
    struct Case
    {
        int position, gap, height;
        juce::Rectangle<int> expected;
    };

    // For a control at y = 20 and 40 high, below gives 20 + 40 + 2 = 62, above gives 20 - 10 + 1 =
    // 11 for the gap of -1, and a negative height is taken as 0.
    const Case cases[] = {
        {LabelledComponent::below, 2, 12, {10, 62, 40, 12}},
        {LabelledComponent::above, -1, 10, {10, 11, 40, 10}},
        {3, 2, 12, {10, 20, 40, 12}}, // over the top of the control
        {LabelledComponent::below, 0, -5, {10, 60, 40, 0}},
    };

    for (auto& c : cases)
    {
        juce::Component parent, control;
        parent.addAndMakeVisible (control);
        LabelledComponent labelled (control);
        labelled.position = c.position;
        labelled.gap = c.gap;
        labelled.height = c.height;
        labelled.setCaption (std::make_unique<juce::Label>());

        // Comes last, since it is the control's new bounds that bring the caption into place with
        // the settings above.
        control.setBounds (10, 20, 40, 40);
        EXPECT_EQ (labelled.getCaption()->getBounds(), c.expected) << c.position;
        EXPECT_EQ (labelled.getCaption()->getParentComponent(), &parent);
    }
}

TEST (LabelledComponent, FollowsTheControlsVisibilityParentAndMouse)
{
    juce::Component first, second, control;
    LabelledComponent labelled (control);
    auto* caption = new juce::Label();
    labelled.setCaption (std::unique_ptr<juce::Component> (caption));

    // Without width there is nothing to place the caption by.
    control.setBounds (5, 5, 0, 30);
    EXPECT_EQ (caption->getBounds(), juce::Rectangle<int>());

    first.addAndMakeVisible (control);
    EXPECT_EQ (caption->getParentComponent(), &first);
    second.addAndMakeVisible (control);
    EXPECT_EQ (caption->getParentComponent(), &second);
    EXPECT_TRUE (caption->isVisible());

    control.setVisible (false);
    EXPECT_FALSE (caption->isVisible());

    labelled.mouseEnter (SyntheticMouse::at (control, {}));
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), brightGrey);
    labelled.mouseExit (SyntheticMouse::at (control, {}));
    EXPECT_EQ (caption->findColour (juce::Label::textColourId), standardGrey);
}
