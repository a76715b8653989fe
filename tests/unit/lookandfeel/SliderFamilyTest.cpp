/*
 * Tests a family of sliders: the popup that shows a value during a drag, the handling of typed
 * text, the fader's geometry and painting, and the compact slider with its inline editor and drag
 * window. Mouse events are handed straight to the components, and geometry is checked through
 * static functions with plain numbers. Value changes can arrive through the message loop, so the
 * tests that depend on them dispatch messages before reading a result. One test opens a real
 * window and skips itself when there is no desktop.
 */
#include <support/DesktopWindows.h>
#include <support/MessagePump.h>
#include <support/SliderChanges.h>
#include <support/StubEditor.h>
#include <support/SyntheticMouse.h>

#include <ovf_plugin/lookandfeel/CompactSlider.h>
#include <ovf_plugin/lookandfeel/FaderLaf.h>
#include <ovf_plugin/lookandfeel/Knob.h>
#include <ovf_plugin/lookandfeel/PopupKnobValue.h>

#include <gtest/gtest.h>

using ovftest::desktopWindowsAvailable;
using ovftest::nonFiniteTexts;
using ovftest::SliderChanges;
using ovftest::SyntheticMouse;

using namespace ovf;

namespace
{
const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);

// Leaves the button down, so that what exists only during a drag can be inspected; the caller
// sends the mouseUp. The drag event also carries the starting point as its mouse-down position.
void dragOnce (juce::Component& component, juce::Point<float> from, juce::Point<float> to)
{
    component.mouseDown (SyntheticMouse::at (component, from, from, leftButton));
    component.mouseDrag (SyntheticMouse::at (component, to, from, leftButton, 1, true));
}

// Counts exact matches only, so pixels blended with another colour at an edge are left out.
int countPixels (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

TEST (SliderPopup, DraggingShowsTheValueAndRestingHidesIt)
{
    Knob knob;
    // Without a text box the knob has no other child, which lets the child counts at the end stand
    // for the popup alone.
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setRange (0.0, 10.0);
    knob.setBounds (0, 0, 60, 60);
    knob.decimalPlaces = 2;
    knob.units = "Hz";

    EXPECT_EQ (knob.getPopupValue(), nullptr);
    knob.setPopupValueDisplay (true);
    auto* popup = knob.getPopupValue();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &knob);
    EXPECT_EQ (popup->getName(), "KnobPopupValue");
    EXPECT_TRUE (popup->getBounds().isEmpty());

    // Timed from before the drag: its last step restarts the popup's timer, and
    // a slow machine may spend a while on the release after it.
    const auto dragStartedAt = juce::Time::getMillisecondCounter();
    SyntheticMouse::dragUp (knob, {30.0f, 30.0f}, 40.0f);
    EXPECT_TRUE (popup->isVisible());
    // The popup is centred on the 60 x 60 knob: (60 - 56) / 2 = 2 and (60 - 14) / 2 = 23.
    EXPECT_EQ (popup->getBounds(), juce::Rectangle<int> (2, 23, 56, 14));
    EXPECT_EQ (popup->getText(), knob.getTextFromValue (knob.getValue()));
    EXPECT_TRUE (popup->getText().endsWith ("Hz"));
    EXPECT_TRUE (popup->isTimerRunning());
    EXPECT_EQ (popup->getTimerInterval(), 750);

    // The wait ends at its limit even if the popup stays, so the state is asserted again
    // afterwards.
    ovftest::pumpMessagesUntil ([&] { return ! popup->isVisible(); }, 5000);
    EXPECT_FALSE (popup->isVisible());
    // The bound is looser than the timer's 750 ms, so small differences in timing do not fail the
    // test.
    EXPECT_GE (juce::Time::getMillisecondCounter() - dragStartedAt, 500u) << "not before its delay";

    // Switching it on again replaces the popup; off removes it.
    knob.setPopupValueDisplay (true);
    // The old popup pointer is stale from here on. A count of 1 shows that the replaced popup has
    // left the knob.
    EXPECT_EQ (knob.getNumChildComponents(), 1);
    knob.setPopupValueDisplay (false);
    EXPECT_EQ (knob.getPopupValue(), nullptr);
    EXPECT_EQ (knob.getNumChildComponents(), 0);
}

TEST (SliderPopup, ADisabledSliderStaysButStillShowsItsValue)
{
    juce::Component parent;
    Knob knob;
    parent.addAndMakeVisible (knob);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setBounds (0, 0, 60, 60);
    knob.setPopupValueDisplay (true);
    // Disabling the parent is enough: a JUCE component counts as enabled only while its parents
    // are enabled too.
    parent.setEnabled (false);

    SyntheticMouse::dragUp (knob, {30.0f, 30.0f}, 40.0f);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_TRUE (knob.getPopupValue()->isVisible());
}

TEST (SliderBase, TextOfNoFiniteNumberKeepsTheValueAndPostsNothing)
{
    enum Mode
    {
        plain,
        percent,
        decibels
    };

    for (auto mode : {plain, percent, decibels})
        for (juce::String text : nonFiniteTexts)
        {
            // "-inf" is how decibels spell silence.
            if (mode == decibels && text == "-inf")
                continue;

            SCOPED_TRACE (juce::String (mode) + " " + text);
            Knob knob;
            knob.percentMode = mode == percent;
            knob.dbMode = mode == decibels;
            knob.setRange (0.0, 10.0);
            // 4.0 lies inside the range, so a text read as 0 or clamped to either end would show
            // up as a change.
            knob.setValue (4.0, juce::dontSendNotification);
            knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 14);
            knob.setBounds (0, 0, 60, 80);

            juce::Label* box = nullptr;
            // juce::Slider gives no direct access to its text box, so the label is found among the
            // children by its type.
            for (auto* child : knob.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    box = label;
            ASSERT_NE (box, nullptr);

            // Attached after the setup, so that the count covers the typed text alone.
            SliderChanges changes (knob);
            // The synchronous notification makes the label report the new text to the slider, as
            // it does when a user finishes typing.
            box->setText (text, juce::sendNotificationSync);
            // A slider given NaN would keep posting itself updates here.
            ovftest::dispatchPendingMessages();

            EXPECT_DOUBLE_EQ (knob.getValue(), 4.0);
            EXPECT_EQ (changes.count, 0);
        }
}

TEST (Fader, GeometryFollowsTheDrawingArea)
{
    const auto small = FaderLaf::computeGeometry ({0.0f, 0.0f, 40.0f, 24.0f});
    // The track is the area less 8 pixels at each side and 4 at the top and bottom. The cap takes
    // 0.3 of the track's height: 16 * 0.3 = 4.8 here, and 200 * 0.3 = 60 in the tall area.
    EXPECT_EQ (small.track, juce::Rectangle<float> (8.0f, 4.0f, 24.0f, 16.0f));
    EXPECT_FLOAT_EQ (small.capHeight, 4.8f);
    EXPECT_EQ (small.capLineCount, 1);

    const auto tall = FaderLaf::computeGeometry ({0.0f, 0.0f, 40.0f, 208.0f});
    EXPECT_FLOAT_EQ (tall.capHeight, 60.0f);
    EXPECT_EQ (tall.capLineCount, 15);
    EXPECT_FLOAT_EQ (tall.capLineSpacing, 3.2f);
    EXPECT_EQ (tall.groove, juce::Rectangle<float> (18.8f, 4.0f, 2.4f, 200.0f));
    // The scale spans the travel of the cap's centre, from 4 + 30 at the top to 144 + 30 at the
    // bottom, each shifted by half a pixel.
    EXPECT_FLOAT_EQ (tall.scale[0], 34.5f);
    EXPECT_FLOAT_EQ (tall.scale[10], 174.5f);

    // Cap, bar and reset marker by proportion from the bottom.
    struct Case
    {
        float proportion, capY, barY, markerY;
    };
    // The cap travels 200 - 60 = 140 pixels, so at 0.5 its top is at 4 + 70 = 74. The bar uses the
    // whole 200 and stands at 4 + 100 = 104, while the marker moves with the cap's centre, to 34.5
    // + 70 = 104.5.
    for (auto c : {Case {0.0f, 144.0f, 204.0f, 174.5f}, Case {1.0f, 4.0f, 4.0f, 34.5f},
                   Case {0.5f, 74.0f, 104.0f, 104.5f}})
    {
        EXPECT_FLOAT_EQ (tall.capFor (c.proportion).getY(), c.capY) << c.proportion;
        EXPECT_FLOAT_EQ (tall.barFor (c.proportion).getY(), c.barY) << c.proportion;
        EXPECT_FLOAT_EQ (tall.markerY (c.proportion), c.markerY) << c.proportion;
    }
}

TEST (Fader, PaintsItsBarUpToTheValue)
{
    Fader fader;
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    fader.setRange (0.0, 1.0);
    fader.setBounds (0, 0, 40, 200);

    // The fader at zero gives the baseline, so bar-coloured pixels it already shows do not count
    // towards the rise.
    fader.setValue (0.0);
    const auto atBottom = countPixels (ovftest::paintIntoImage (fader), fader.barColour);
    fader.setValue (0.8);
    const auto high = countPixels (ovftest::paintIntoImage (fader), fader.barColour);
    EXPECT_GT (high, atBottom + 100);
}

TEST (CompactSlider, DragMapsMouseTravelToProportion)
{
    struct Case
    {
        double start;
        float moved; // downwards positive
        double expected;
    };
    // A travel of 180 pixels covers the whole range, and moving up raises the value: 0.5 with 45
    // pixels down gives 0.5 - 45 / 180 = 0.25. Results are held between 0 and 1, and a move of 0.4
    // pixel counts as none.
    for (auto c : {Case {0.0, -180.0f, 1.0}, Case {0.0, -400.0f, 1.0}, Case {0.5, -90.0f, 1.0},
                   Case {0.5, 45.0f, 0.25}, Case {0.2, 100.0f, 0.0}, Case {0.0, -0.4f, 0.0}})
        EXPECT_DOUBLE_EQ (CompactSlider::dragProportion (c.start, 50.0f, 50.0f + c.moved), c.expected)
            << c.start << " " << c.moved;

    // The popup is placed so that the value's height in it meets the mouse. At 0.25, three
    // quarters of its 200 pixels lie above that point, which puts the top at 301 - 150 = 151.
    EXPECT_EQ (CompactSlider::popupBoundsFor ({100.4f, 300.6f}, 0.25),
               juce::Rectangle<int> (100, 151, 30, 200));
}

TEST (CompactSlider, InnerFaderDrivesTheSliderThroughItsOwnRange)
{
    CompactSlider slider;
    slider.setRange (20.0, 20000.0);
    slider.setSkewFactor (0.3);

    // The inner fader works in proportions. Half the length of this skewed range is a value near
    // 2002, not the arithmetic middle of 10010, so the result is compared as a proportion.
    slider.getInnerFader().setValue (0.5);
    // setValue notifies asynchronously by default, so the messages are dispatched before the
    // slider is read.
    ovftest::dispatchPendingMessages();
    EXPECT_NEAR (slider.valueToProportionOfLength (slider.getValue()), 0.5, 1e-9);
}

TEST (CompactSlider, PaintsBarOutlineAndTextAtAnyHeight)
{
    // At 4 pixels the outline takes up much of the height, yet the bar must still show in the
    // middle row.
    for (int height : {20, 4})
    {
        CompactSlider slider;
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5);
        slider.setBounds (0, 0, 100, height);
        const auto image = ovftest::paintIntoImage (slider);
        SCOPED_TRACE (height);

        // Bar in its left half only, sunk outline at the top-left corner.
        EXPECT_GT (image.getPixelAt (20, height / 2).getBrightness(),
                   image.getPixelAt (80, height / 2).getBrightness());
        EXPECT_LT (image.getPixelAt (0, 0).getBrightness(), juce::Colour (0xff2e2d2c).getBrightness());
    }
}

TEST (CompactSlider, DoubleClickEditsAndReturnSetsTheTypedValue)
{
    CompactSlider slider;
    slider.setRange (0.0, 100.0);
    slider.setValue (12.0);
    slider.setBounds (0, 0, 80, 18);

    slider.mouseDoubleClick (SyntheticMouse::at (slider, {10.0f, 9.0f}));
    auto& editor = slider.getTextEditor();
    EXPECT_TRUE (slider.isEditingText());
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.getBounds(), slider.getLocalBounds());
    EXPECT_EQ (editor.getText(), "12.0");
    // All 4 characters of "12.0" are selected, so the first key typed replaces the old value.
    EXPECT_EQ (editor.getHighlightedRegion().getLength(), 4);

    // The return key commits the text. The number at its front counts, and the word after it is
    // ignored.
    editor.setText ("42.5 units");
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ovftest::dispatchPendingMessages();
    EXPECT_DOUBLE_EQ (slider.getValue(), 42.5);
    EXPECT_FALSE (editor.isVisible());
}

TEST (CompactSlider, TypedTextOfNoFiniteNumberKeepsTheValue)
{
    // The same rule as for the knob's text box, reached through the compact slider's own editor:
    // the value stays and no change is reported.
    for (auto* text : nonFiniteTexts)
    {
        SCOPED_TRACE (text);
        CompactSlider slider;
        slider.setRange (0.0, 100.0);
        slider.setValue (12.0, juce::dontSendNotification);
        slider.setBounds (0, 0, 80, 18);

        SliderChanges changes (slider);
        slider.mouseDoubleClick (SyntheticMouse::at (slider, {10.0f, 9.0f}));
        slider.getTextEditor().setText (text);
        slider.getTextEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ovftest::dispatchPendingMessages();

        EXPECT_DOUBLE_EQ (slider.getValue(), 12.0);
        EXPECT_EQ (changes.count, 0);
    }
}

TEST (CompactSlider, DragOpensTheFaderWindowUntilRelease)
{
    if (! desktopWindowsAvailable())
        GTEST_SKIP() << "no display";

    CompactSlider slider;
    slider.setRange (0.0, 1.0);
    slider.setBounds (0, 0, 80, 18);

    // 90 pixels up, out of 180 for the full range, take the value from 0 to 0.5. The button stays
    // down because the window lasts only until the release.
    dragOnce (slider, {10.0f, 9.0f}, {10.0f, -81.0f});
    auto* window = slider.getPopupWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isOnDesktop());
    // The window borrows the slider's own inner fader instead of making one, so the fader has to
    // outlive the window.
    EXPECT_EQ (window->getFader(), &slider.getInnerFader());
    EXPECT_EQ (window->getHeight(), 200);
    // Taking the focus would pull the keyboard away from whatever had it when the drag began.
    EXPECT_FALSE (window->hasKeyboardFocus (true));

    ovftest::dispatchPendingMessages();
    EXPECT_NEAR (slider.getValue(), 0.5, 1e-9);

    slider.mouseUp (SyntheticMouse::at (slider, {10.0f, -81.0f}));
    // The window pointer must not be used after this release.
    EXPECT_EQ (slider.getPopupWindow(), nullptr);

    // Moved from outside, as the store moves it: the next drag starts from
    // there, not from where the fader was left.
    slider.setValue (0.8, juce::sendNotificationAsync);
    ovftest::dispatchPendingMessages();
    dragOnce (slider, {10.0f, 9.0f}, {10.0f, 8.0f});
    ovftest::dispatchPendingMessages();
    EXPECT_NEAR (slider.getValue(), 0.8 + 1.0 / 180.0, 1e-9) << "one pixel up from 0.8";
    slider.mouseUp (SyntheticMouse::at (slider, {10.0f, 8.0f}));
}
