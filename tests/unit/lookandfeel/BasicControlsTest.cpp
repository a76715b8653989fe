/*
 * Checks the small controls mostly by painting them into an image in memory and reading single
 * pixels or rows of text back. Helpers give a button red text on black, so that ink can be told
 * from the face by colour alone. Flashing depends on a timer and is tested by pumping messages
 * until the flash counter reaches a given tick. Labels are tested for their colour precedence and
 * for following the control they are attached to.
 */
#include <ovf_plugin/lookandfeel/LabelOV.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/lookandfeel/PlainButtons.h>
#include <ovf_plugin/lookandfeel/PushButton.h>

#include <support/MessagePump.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
// The image starts fully transparent and takes the component's size, so the component needs a size
// before it is painted; no window is involved.
juce::Image paintComponent (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Rows holding pure-red text ink: first and last. */
juce::Range<int> inkRows (const juce::Image& image)
{
    // -1 means no ink found yet. An image without ink therefore returns {-1, 0}, whose length is 1
    // and not 0.
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Red must exceed green by more than 100, which leaves out greys and the faint edge
            // pixels of antialiased letters.
            if (c.getRed() > c.getGreen() + 100)
            {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
    // The end of a juce::Range is exclusive: ink in rows 10 to 12 gives {10, 13}, a length of 3.
    return {first, last + 1};
}

/** A plain black button with red text and no indicator. */
void makePlain (PushButton& button, const juce::String& text)
{
    auto& style = button.getStyle();
    style.bodyColour = juce::Colours::black;
    style.textColour = juce::Colours::red;
    style.shape = PushButton::rectangle;
    style.ledStyle = PushButton::noLed;
    button.setButtonText (text);
    button.setSize (90, 40);
}
} // namespace

TEST (PushButton, TwoWordsStackAndUnderscoresBecomeSpaces)
{
    PushButton twoWords, underscored, blank;
    makePlain (twoWords, "LOAD PRESET");
    makePlain (underscored, "FILE_NAME");
    makePlain (blank, {});

    // The two limits keep the cases apart: stacked words must span at least 15 rows, a single line
    // at most 12.
    EXPECT_GE (inkRows (paintComponent (twoWords)).getLength(), 15);
    EXPECT_LE (inkRows (paintComponent (underscored)).getLength(), 12);

    // One centred line reading "FILE NAME" over the same face.
    auto expected = paintComponent (blank);
    {
        // The reference text is drawn over the painted blank button with that button's own font.
        // The area is the 90 by 40 face less one pixel on each side.
        juce::Graphics g (expected);
        g.setFont (blank.getStyle().font);
        g.setColour (juce::Colours::red);
        g.drawText ("FILE NAME", juce::Rectangle<float> (1.0f, 1.0f, 88.0f, 38.0f),
                    juce::Justification::centred, false);
    }
    const auto actual = paintComponent (underscored);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x)
            differing += actual.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
    // Not one pixel may differ, so position, font and antialiasing must all agree with the
    // reference.
    EXPECT_EQ (differing, 0);
}

TEST (PushButton, IndicatorLightsWhenOnOrForced)
{
    struct Case
    {
        bool on, forced, lit;
    };
    // The indicator is lit when the button is on or forced, so either flag alone is enough.
    for (const auto& c : {Case {false, false, false}, Case {true, false, true}, Case {false, true, true}})
    {
        PushButton button;
        button.getStyle().ledColour = juce::Colours::lime;
        button.setSize (80, 40);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setForceLit (c.forced);
        EXPECT_EQ (button.isLit(), c.lit);
        // The bar above the text spans rows 7 and 8 in the middle.
        const auto led = paintComponent (button).getPixelAt (40, 8);
        // The pair leaves no middle ground: a green of 100 would fail the first check when lit and
        // the second when unlit.
        EXPECT_EQ (led.getGreen() > 200, c.lit);
        EXPECT_EQ (led.getGreen() < 40, ! c.lit);
    }
}

TEST (PushButton, FlashingAlternatesEveryTickAndStopsLit)
{
    PushButton button;
    button.setSize (80, 40);
    button.setToggleState (true, juce::dontSendNotification);
    // Flashing begins in the lit phase. After that an odd counter means dark and an even one lit.
    button.setFlashing (true);
    EXPECT_TRUE (button.isLit());

    // Timer callbacks arrive through the message loop, so the counter moves only while messages
    // are pumped.
    ASSERT_TRUE (ovftest::pumpMessagesUntil ([&] { return button.getFlashCounter() == 1; }));
    EXPECT_FALSE (button.isLit());
    ASSERT_TRUE (ovftest::pumpMessagesUntil ([&] { return button.getFlashCounter() == 2; }));
    EXPECT_TRUE (button.isLit());
    ASSERT_TRUE (ovftest::pumpMessagesUntil ([&] { return button.getFlashCounter() == 3; }));

    // Stopped after the third tick, in a dark phase, so the button has to be turned back on by the
    // stop itself.
    button.setFlashing (false);
    EXPECT_TRUE (button.isLit());
    // Two periods of the flash: a flash still running would have turned it off.
    ASSERT_TRUE (ovftest::TimerTicks (250).waitFor (2));
    EXPECT_TRUE (button.isLit());
}

TEST (LabelOV, DimmingWinsOverHoveringUntilLifted)
{
    LabelOV label;
    // Looks the colour up again at each call, so every check sees the current state.
    const auto textColour = [&] { return label.findColour (juce::Label::textColourId).getARGB(); };

    label.setHovered (true);
    EXPECT_EQ (textColour(), brightGrey.getARGB());
    label.setDimmed (true);
    EXPECT_EQ (textColour(), 0xff2b2b2bu);
    // Hover changes made while dimmed do not show but are remembered: once dimming is lifted, the
    // label goes straight to the hover colour.
    label.setHovered (false);
    label.setHovered (true);
    EXPECT_EQ (textColour(), 0xff2b2b2bu);
    label.setDimmed (false);
    EXPECT_EQ (textColour(), brightGrey.getARGB());
    label.setHovered (false);
    EXPECT_EQ (textColour(), standardGrey.getARGB());
}

TEST (LabelOV, SitsBelowItsComponentAndPaintsItsBackgroundBehindTheText)
{
    juce::Component parent, control;
    parent.addAndMakeVisible (control);
    control.setBounds (10, 20, 50, 30);

    struct RedBackground : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    };
    LabelOV label ("caption", "Gain");
    label.setFont (juce::Font (12.0f));
    label.setBackground (std::make_unique<RedBackground>());
    label.attachToComponent (&control, false);
    // The control ends at y = 20 + 30 = 50 and the label starts at 47, overlapping it by 3 pixels.
    // It takes the control's x and width.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (10, 47, 50, 20));

    // Moving the control alone must move the label: 40 + 30 - 3 = 67. The background is resized
    // with it, in the label's own coordinates.
    control.setBounds (30, 40, 60, 30);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (30, 67, 60, 20));
    EXPECT_EQ (label.getBackground()->getBounds(), juce::Rectangle<int> (0, 0, 60, 20));
    EXPECT_EQ (paintComponent (label).getPixelAt (1, 1), juce::Colours::red);
}

TEST (PlainButtons, ArrowPathsPointTheirWayAndUnknownDirectionsAreEmpty)
{
    struct Case
    {
        int direction;
        juce::Point<float> inside, outside;
    };
    // Each pair has a point on a centre line of the 10 by 10 area that the arrow must cover, and
    // one near a corner that it must leave free. A path filling the whole square would fail.
    const Case cases[] = {
        {0, {5, 8}, {1, 1}},
        {1, {5, 2}, {1, 9}},
        {2, {8, 5}, {1, 1}},
        {3, {2, 5}, {9, 1}},
    };
    const juce::Rectangle<float> area (0, 0, 10, 10);
    for (const auto& c : cases)
    {
        const auto path = makeArrowPath (c.direction, area);
        EXPECT_TRUE (path.contains (c.inside)) << c.direction;
        EXPECT_FALSE (path.contains (c.outside)) << c.direction;
    }
    EXPECT_TRUE (makeArrowPath (4, area).isEmpty());

    // Paints one known and one unknown direction. At the same pixel the first shows the arrow's
    // grey, the second just the button's face.
    for (const int direction : {0, 4})
    {
        ButtonWithSmallArrow button ("arrow", direction);
        button.setSize (20, 20);
        const auto middle = paintComponent (button).getPixelAt (10, 14);
        EXPECT_EQ (middle.getARGB(), direction == 0 ? standardGrey.getARGB() : 0xff2e2d2cu);
    }
}
