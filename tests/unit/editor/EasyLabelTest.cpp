/*
 * Exercises a label that is created for a control, lives beside it in the control's parent and
 * follows it. Placement and style decide its bounds, a second create() for the same control
 * replaces the first label, and deleting the control deletes the label. With the value readout on,
 * hovering shows the slider's value and a double click opens an editor whose text is committed or
 * dropped by key.
 */
#include <editor/EasyLabel.h>
#include <support/MessagePump.h>
#include <support/SliderChanges.h>
#include <support/SyntheticMouse.h>

#include <gtest/gtest.h>

using ovftest::nonFiniteTexts;
using ovftest::SliderChanges;
using ovftest::SyntheticMouse;

namespace
{
// The anchor matters to placement 5 alone in the cases below: a 60 by 14 box centred on (50, 40)
// starts at (20, 33).
EasyLabel::Settings settingsFor (int placement, int style, int gap)
{
    EasyLabel::Settings s;
    s.anchor = {50, 40};
    s.placement = placement;
    s.style = style;
    s.gap = gap;
    s.minimumWidth = 60;
    s.fontHeight = 14.0f;
    return s;
}
} // namespace

TEST (EasyLabel, PlacementsAroundTheControl)
{
    struct Case
    {
        int placement, style, gap;
        juce::Rectangle<int> expected;
    };

    // Control (100, 100, 90, 90); a short text, so the box takes the minimum
    // width 60 (68 with the box style) and the font height 14 (18 with the box).
    const Case cases[] = {
        {0, 1, 5, {111, 77, 68, 18}},  {1, 0, 2, {100, 84, 90, 14}},   {2, 0, -3, {115, 187, 60, 14}},
        {3, 0, 0, {115, 145, 60, 14}}, {4, 1, -15, {47, 136, 68, 18}}, {5, 0, 0, {20, 33, 60, 14}},
        {9, 0, 0, {0, 0, 0, 0}}, // never placed
    };

    // The control's centre is (145, 145). Placement 0 centres the 68 pixel box above it: x = 145 -
    // 34 = 111, y = 100 - 5 - 18 = 77. Placement 4 sits on the left, where the negative gap pushes
    // it over the control: x = 100 + 15 - 68 = 47.
    for (auto& c : cases)
    {
        // The control is declared last and so destroyed first, taking its label along while the
        // parent still exists.
        juce::Component parent, control;
        parent.addAndMakeVisible (control);
        control.setBounds (100, 100, 90, 90);

        auto* label = EasyLabel::create (control, "width", settingsFor (c.placement, c.style, c.gap));
        EXPECT_EQ (label->getBounds(), c.expected) << c.placement;
        EXPECT_EQ (label->getParentComponent(), &parent);
        EXPECT_EQ (label->getText(), c.style == 1 ? "WIDTH" : "width");

        if (c.style == 1)
        {
            EXPECT_EQ (label->getLabelFont().getTypefacePtr(), SharedEmbeddedFonts()->regular)
                << "the boxed style is set in the embedded condensed face";
        }
    }
}

TEST (EasyLabel, FollowsTheControlAndIsReplacedAndReleasedWithIt)
{
    juce::Component first, second;
    auto control = std::make_unique<juce::Component>();
    first.addAndMakeVisible (*control);
    control->setBounds (100, 100, 90, 90);

    // SafePointers turn null when their component is deleted, so the test can look at a label
    // after its end without touching freed memory.
    juce::Component::SafePointer<EasyLabel> replaced (
        EasyLabel::create (*control, "a", settingsFor (0, 1, 5)));
    juce::Component::SafePointer<EasyLabel> label (EasyLabel::create (*control, "b", settingsFor (0, 1, 5)));
    EXPECT_EQ (replaced, nullptr);
    ASSERT_NE (label, nullptr);

    control->setTopLeftPosition (10, 100);
    // The control's centre is now at x = 55, and half of the 68 pixel box to its left is 21.
    EXPECT_EQ (label->getX(), 21);

    second.addAndMakeVisible (*control);
    EXPECT_EQ (label->getParentComponent(), &second);

    control->setVisible (false);
    EXPECT_FALSE (label->isVisible());

    // The label is a child of the second parent, which lives on, so its deletion has to come from
    // the control.
    control.reset();
    EXPECT_EQ (label, nullptr);
}

TEST (EasyLabel, ShowsAndTakesTheSlidersValue)
{
    juce::Component parent;
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);
    parent.addAndMakeVisible (slider);
    slider.setBounds (100, 100, 90, 90);

    auto settings = settingsFor (2, 0, 0);
    settings.valueReadout = true;
    auto* label = EasyLabel::create (slider, "gain", settings);

    // This event comes from the slider, not the label: hovering over either one brings up the
    // value.
    label->mouseEnter (SyntheticMouse::at (slider, {}));
    ASSERT_TRUE (label->isShowingValue());
    label->mouseExit (SyntheticMouse::at (slider, {}));
    EXPECT_FALSE (label->isShowingValue());

    struct Case
    {
        juce::KeyPress key;
        double expected;
    };

    // Escape goes first, while the slider still holds 0.5, so a dropped edit differs from a
    // committed 0.25.
    const Case cases[] = {{juce::KeyPress (juce::KeyPress::escapeKey), 0.5},
                          {juce::KeyPress (juce::KeyPress::returnKey), 0.25}};

    for (auto& c : cases)
    {
        label->mouseEnter (SyntheticMouse::at (*label, {}));
        // Hovering puts a child over the label, and the double click is sent as coming from that
        // child.
        auto* overlay = label->getChildComponent (0);
        ASSERT_NE (overlay, nullptr);
        label->mouseDoubleClick (SyntheticMouse::at (*overlay, {}, {}, {}, 2));

        auto* editor = label->getValueEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_FALSE (label->isShowingValue());
        EXPECT_TRUE (editor->isCurrentlyModal());

        editor->setText ("0.25");
        editor->keyPressed (c.key);
        // Both keys close the editor at once; no message has to be dispatched first.
        EXPECT_EQ (label->getValueEditor(), nullptr);
        EXPECT_DOUBLE_EQ (slider.getValue(), c.expected);
    }

    // A slider that reads typed text as it stands gets NaN and infinities
    // from these; the slider keeps its value and posts nothing.
    slider.valueFromTextFunction = [] (const juce::String& text) { return text.getDoubleValue(); };

    for (auto* text : nonFiniteTexts)
    {
        SCOPED_TRACE (text);
        SliderChanges changes (slider);
        label->mouseEnter (SyntheticMouse::at (*label, {}));
        label->mouseDoubleClick (SyntheticMouse::at (*label->getChildComponent (0), {}, {}, {}, 2));
        ASSERT_NE (label->getValueEditor(), nullptr);
        label->getValueEditor()->setText (text);
        label->getValueEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Slider notifications can be asynchronous, so pending ones are delivered before the count
        // is read.
        ovftest::dispatchPendingMessages();

        // 0.25 is what the Return case above left in the slider.
        EXPECT_DOUBLE_EQ (slider.getValue(), 0.25);
        EXPECT_EQ (changes.count, 0);
    }
}
