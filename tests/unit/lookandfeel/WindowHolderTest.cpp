/*
 * Tests the holder that frames another component as a window, along with the close buttons and
 * borders. HeldWindow sets up a holder of fixed size with its content, and the layout cases
 * compare the resulting rectangles. The painting tests read single pixels, with a small tolerance
 * where transparency rounds the colours. Showing and closing run through the message loop, so that
 * test waits for each state.
 */
#include <ovf_plugin/lookandfeel/BasicWindowHolder.h>
#include <ovf_plugin/lookandfeel/Borders.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <support/StubEditor.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
struct HeldWindow
{
    // The preferred size is set before setSize, so the layout already works with it when the size
    // arrives.
    HeldWindow (int preferredWidth, int preferredHeight)
    {
        holder.addAndMakeVisible (content);
        holder.heldComponent = &content;
        holder.title = "About";
        holder.preferredWidth = preferredWidth;
        holder.preferredHeight = preferredHeight;
        holder.setSize (285, 522);
        holder.resized();
    }

    // Members are destroyed in reverse order, so content leaves the holder while the holder still
    // exists.
    BasicWindowHolder holder;
    juce::Component content;
};

/** Equal within the rounding of premultiplied pixels. */
bool isNear (juce::Colour actual, juce::Colour expected)
{
    // A difference of 2 out of 255 still passes, so 0x2e matches 0x2c but not 0x2b.
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed()) &&
           near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

// Calls paintButton directly, to choose the highlighted state without a mouse. It is a template
// because juce::Button keeps that method protected, so it has to be reached through the concrete
// type.
template <typename ButtonType> juce::Image paintButton (ButtonType& button, bool highlighted)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    button.paintButton (g, highlighted, false);
    return image;
}
} // namespace

TEST (WindowHolderTest, PreferredSizeCentresTheWindowElseItFillsTheHolder)
{
    struct Case
    {
        int preferredWidth, preferredHeight;
        juce::Rectangle<int> frame, content;
    };

    // The 285 x 522 holder keeps 15 pixels free at each side, so a preferred width of 400 is cut
    // to 255, while a height of 200 gives a frame of 212 at (522 - 212) / 2 = 155. A preferred
    // height of 0 makes the frame fill the holder even though the width is usable. The content
    // sits 10 pixels inside the frame, and 30 below its top.
    const Case cases[] = {
        {400, 200, {15, 155, 255, 212}, {25, 185, 235, 172}},
        {-1, -1, {15, 15, 255, 492}, {25, 45, 235, 452}},
        {100, 0, {15, 15, 255, 492}, {25, 45, 235, 452}},
        {100, 100, {96, 205, 93, 112}, {106, 235, 73, 72}},
    };

    for (const auto& c : cases)
    {
        HeldWindow window (c.preferredWidth, c.preferredHeight);
        const auto& holder = window.holder;

        EXPECT_EQ (holder.getFrameBounds(), c.frame) << c.preferredWidth << " x " << c.preferredHeight;
        EXPECT_EQ (holder.getContentBounds(), c.content);
        EXPECT_EQ (window.content.getBounds(), c.content);
        EXPECT_EQ (holder.getTitleBarBounds(),
                   juce::Rectangle<int> (c.frame.getX() + 1, c.frame.getY() + 1, c.frame.getWidth() - 2, 20));
    }

    HeldWindow window (400, 200);
    // 3 pixels in from the frame's corner at (15, 155), which leaves 2 pixels of the title bar
    // above and below the button.
    EXPECT_EQ (window.holder.getCloseButton().getBounds(), juce::Rectangle<int> (18, 158, 16, 16));
}

TEST (WindowHolderTest, PaintsShadeFrameAndTitleBar)
{
    HeldWindow window (400, 200);
    const auto image = ovftest::paintIntoImage (window.holder);

    EXPECT_TRUE (isNear (image.getPixelAt (5, 5), juce::Colour (0x80171616))) << "shade around the window";

    // The frame darkens from 0xff2e2d2c at its top towards 0xff252423 at its bottom.
    const auto upper = image.getPixelAt (20, 180);
    // Both points lie in the strip between the frame's left edge at 15 and the content at 25, so
    // the content cannot cover them.
    const auto lower = image.getPixelAt (20, 360);
    EXPECT_TRUE (isNear (upper, juce::Colour (0xff2e2d2c))) << upper.toDisplayString (true);
    EXPECT_TRUE (isNear (lower, juce::Colour (0xff252423))) << lower.toDisplayString (true);
    // x 60 is well past the close button, which ends at 34.
    EXPECT_GT (image.getPixelAt (60, 158).getBrightness(), 0.8f) << "title bar";
}

TEST (WindowHolderTest, CloseButtonHidesAndShowingFadesIn)
{
    HeldWindow window (400, 200);
    auto& holder = window.holder;

    holder.setVisible (true);
    EXPECT_TRUE (holder.isVisible());
    EXPECT_EQ (holder.getAlpha(), 0.0f) << "starts transparent";
    ovftest::pumpMessagesUntil ([&] { return holder.getAlpha() == 1.0f; }, 5000);
    EXPECT_EQ (holder.getAlpha(), 1.0f);

    // triggerClick posts the click instead of running it at once, so messages have to be pumped
    // before the holder hides.
    holder.getCloseButton().triggerClick();
    ovftest::pumpMessagesUntil ([&] { return ! holder.isVisible(); }, 5000);
    EXPECT_FALSE (holder.isVisible());
}

TEST (WindowHolderTest, CloseButtonsAndBordersPaint)
{
    BasicWindowHolder::CloseButton titleClose;
    titleClose.setSize (16, 16);
    EXPECT_EQ (titleClose.getName(), "Close Button");
    EXPECT_EQ (titleClose.getButtonText(), "X");
    EXPECT_EQ (paintButton (titleClose, false).getPixelAt (8, 3), standardGrey);
    EXPECT_LT (paintButton (titleClose, true).getPixelAt (0, 8).getBrightness(),
               paintButton (titleClose, false).getPixelAt (0, 8).getBrightness())
        << "the outline darkens under the mouse";

    // This is the free-standing CloseButton, not the one nested in BasicWindowHolder.
    CloseButton panelClose;
    panelClose.setSize (20, 20);
    EXPECT_LT (paintButton (panelClose, false).getPixelAt (10, 10).getBrightness(), 0.1f);
    // A pixel left transparent would have no brightness either, so the alpha shows that the dark
    // colour was really painted.
    EXPECT_GT (paintButton (panelClose, false).getPixelAt (10, 10).getAlpha(), 200);
    EXPECT_GT (paintButton (panelClose, true).getPixelAt (10, 10).getBrightness(), 0.7f);

    Border border;
    border.setSize (40, 30);
    const auto raised = ovftest::paintIntoImage (border);
    EXPECT_EQ (raised.getPixelAt (2, 15), juce::Colour (0xff505050));
    EXPECT_TRUE (isNear (raised.getPixelAt (39, 15), juce::Colour (0x40000000))) << "soft shadow";

    NarrowSunkBorder sunk;
    sunk.setSize (40, 30);
    EXPECT_EQ (ovftest::paintIntoImage (sunk).getPixelAt (0, 15), juce::Colour (0xff505050));
}
