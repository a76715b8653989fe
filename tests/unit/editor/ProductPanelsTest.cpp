/*
 * Builds the product's panels from definitions into a plain holder, without a processor, and
 * checks their bounds, their pixels and their link to a store value. A test adds definition nodes
 * to the store, calls build() and then finds the widgets by name; the nodes have to be there
 * before build(), which makes the widgets from them. Bound attributes read and write the same
 * store tree, so a test can change either side and look at the other. The decibel text is tested
 * separately, without any widget.
 */
#include <editor/BassBypassPanel.h>
#include <editor/EasyLabel.h>
#include <editor/OutputPanel.h>
#include <editor/VexamondBackground.h>
#include <editor/VexamondContainer.h>
#include <editor/VexamondPanel.h>

#include <ovf_plugin/xci/XciBuilder.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
// Paints a component with its children into a cleared image, so alpha 0 means nothing was drawn
// there. The size is at least 1 by 1 because a component may have no width or height.
juce::Image paintOf (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

// Looks for an exact colour, so the softened edges of text do not count; a hit needs one fully
// covered pixel.
bool hasPixel (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == argb)
                return true;
    return false;
}

class ProductPanelsTest : public ::testing::Test
{
protected:
    // Must stay declared before the definition node, which is created from it during construction.
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    // Declared after the holder, so the builder and the widgets it owns go before the component
    // they were built into.
    XciBuilder builder;

    ProductPanelsTest() { holder.setSize (500, 500); }

    void build() { builder.buildInterface ({}, holder, definition); }

    // Gives null when no widget has the name, and also when the first one with that name is of
    // another type.
    template <typename Widget> Widget* widget (const juce::String& name)
    {
        for (auto& made : builder.getWidgets())
            if (made->getComponent()->getName() == name)
                return dynamic_cast<Widget*> (made.get());
        return nullptr;
    }
};
} // namespace

TEST_F (ProductPanelsTest, BackgroundFramesTheDisplayAtFixedRows)
{
    // The temporary object is gone at once, but the node it added stays in the definition tree for
    // build() to read.
    UiDefinition (definition, "plugin", "VexamondBackground", 0, 0, 285, 430);
    UiDefinition (definition, "wide", "VexamondBackground", 0, 0, 400, 430);
    build();

    const auto image = paintOf (*widget<VexamondBackground> ("plugin"));
    const auto black = 0xff000000u;

    for (int y : {0, 100, 285, 429})
    {
        EXPECT_EQ (image.getPixelAt (0, y).getARGB(), black) << y;
        EXPECT_EQ (image.getPixelAt (284, y).getARGB(), black) << y;
    }

    // Each band darkens its rows against the plain gradient next to it.
    const auto brightness = [&image] (int y) { return image.getPixelAt (100, y).getBrightness(); };
    // Pairs of a darkened row and a plain one five or six rows away. Rows 0 and 286 are darker
    // than rows below them, which the downward gradient alone would not give.
    const int darkerThanNeighbour[][2] = {{0, 6}, {284, 279}, {286, 291}, {429, 424}};
    for (auto& rows : darkerThanNeighbour)
        EXPECT_LT (brightness (rows[0]), brightness (rows[1])) << "row " << rows[0];
    EXPECT_GT (brightness (40), brightness (400)) << "the gradient darkens downwards";

    const auto wide = paintOf (*widget<VexamondBackground> ("wide"));
    EXPECT_EQ (wide.getPixelAt (284, 200).getARGB(), black) << "the right column stays at 284";
    EXPECT_NE (wide.getPixelAt (399, 200).getARGB(), black);
}

TEST_F (ProductPanelsTest, BackgroundOfNoHeightDrawsNoColumns)
{
    UiDefinition (definition, "flat", "VexamondBackground", 0, 0, 285, 0);
    build();

    // Calls paint directly on a 10 row image, since a component without height has no rows to
    // inspect. Columns drawn regardless of the height would show up at row 5.
    juce::Image image (juce::Image::ARGB, 285, 10, true);
    juce::Graphics g (image);
    widget<VexamondBackground> ("flat")->paint (g);
    EXPECT_NE (image.getPixelAt (0, 5).getARGB(), 0xff000000u);
    EXPECT_NE (image.getPixelAt (284, 5).getARGB(), 0xff000000u);
}

TEST_F (ProductPanelsTest, HoldersAndCaptionPanels)
{
    UiDefinition (definition, "vx", "vxpanel", 0, 0, 40, 30);
    UiDefinition (definition, "empty vx", "vxpanel", 0, 285, 0, 145);
    UiDefinition (definition, "container", "VexamondContainer", 0, 0, 40, 30);
    UiDefinition (definition, "output", "OutputPanel", 0, 0, 120, 40);
    build();

    EXPECT_EQ (paintOf (*widget<VexamondPanel> ("vx")).getPixelAt (20, 15).getARGB(), 0xff000000u);

    // A panel of no width must still be built, visible and at its place, not dropped or given a
    // default size.
    auto* empty = widget<VexamondPanel> ("empty vx");
    EXPECT_TRUE (empty->isVisible());
    EXPECT_EQ (empty->getBounds(), juce::Rectangle<int> (0, 285, 0, 145));

    const auto container = paintOf (*widget<VexamondContainer> ("container"));
    EXPECT_EQ (container.getPixelAt (20, 15).getAlpha(), 0) << "a container draws nothing";

    const auto output = paintOf (*widget<OutputPanel> ("output"));
    EXPECT_EQ (output.getPixelAt (60, 39).getARGB(), 0xff000000u) << "the bottom row";
    EXPECT_EQ (output.getPixelAt (60, 2).getAlpha(), 0);
    EXPECT_TRUE (hasPixel (output, {10, 13, 100, 14}, 0xffd0d0d0)) << "the caption";
}

TEST (BassBypassGainTextTest, ReadsDecibelsLimitedBelow)
{
    // The text is 20 * log10 of the gain with one decimal, so 0.5 gives -6.02 and "-6.0dB". A gain
    // of 1.0e-8 would be -160 and is held at -100; zero and negative gains have no logarithm and
    // get the same limit.
    const std::pair<double, const char*> cases[] = {
        {1.0, "0.0dB"},    {0.5, "-6.0dB"},    {0.001, "-60.0dB"},   {2.0, "6.0dB"},
        {0.0, "-100.0dB"}, {-1.0, "-100.0dB"}, {1.0e-8, "-100.0dB"},
    };

    for (auto& [value, text] : cases)
        EXPECT_EQ (BassBypassPanel::GainSlider::gainText (value), text) << value;
}

TEST_F (ProductPanelsTest, BassBypassTrimFollowsAndWritesItsAttribute)
{
    UiDefinition node (definition, "bass", "BassBypassPanel", 0, 0, 130, 60);
    node.bindAttribute ("bypass_gain", "/current/bass[gain]", 1.0);
    // The returned node is a handle into the definition, so the range set here is in place when
    // the panel is built.
    auto attribute = node.getAttributeNode ("bypass_gain");
    attribute.setProperty ("min", 0.0, nullptr);
    attribute.setProperty ("max", 2.0, nullptr);
    attribute.setProperty ("skew", 1.0, nullptr);
    auto bass =
        store.getOrCreateChildWithName ("current", nullptr).getOrCreateChildWithName ("bass", nullptr);
    bass.setProperty ("gain", 0.5, nullptr);
    build();

    auto* panel = widget<BassBypassPanel> ("bass");
    auto* trim = panel->getTrim();
    ASSERT_NE (trim, nullptr);
    EXPECT_EQ (trim->getName(), "Trim");
    EXPECT_EQ (trim->getBounds(), juce::Rectangle<int> (40, 38, 50, 20));
    EXPECT_DOUBLE_EQ (trim->getValue(), 0.5);
    EXPECT_DOUBLE_EQ (trim->getMaximum(), 2.0);
    // Double-clicking goes back to the 1.0 given when the attribute was bound, not to the 0.5 the
    // store held at the start.
    EXPECT_DOUBLE_EQ (trim->getDoubleClickReturnValue(), 1.0);

    bass.setProperty ("gain", 0.25, nullptr);
    EXPECT_DOUBLE_EQ (trim->getValue(), 0.25);
    // The synchronous notification makes the store change before the next line reads it.
    trim->setValue (1.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) bass.getProperty ("gain"), 1.5);

    auto* caption = dynamic_cast<EasyLabel*> (panel->getTrimCaption());
    ASSERT_NE (caption, nullptr);
    EXPECT_EQ (caption->getText(), "TRIM");
    // With the trim at x = 40 the caption ends at 55, and a width of 68 or more makes it start at
    // -13 or further left, outside the panel.
    EXPECT_EQ (caption->getRight(), trim->getX() + 15) << "the caption overlaps the control by 15 pixels";
    EXPECT_GE (caption->getWidth(), 68);

    // The trim draws its value in its own colour.
    trim->setValue (1.0, juce::sendNotificationSync);
    EXPECT_TRUE (hasPixel (paintOf (*trim), {0, 0, 50, 20}, 0xff46b4a4));
    EXPECT_TRUE (hasPixel (paintOf (*panel), {10, 16, 100, 28}, 0xffd0d0d0)) << "BASS BYPASS";

    // Configured again: one trim and one caption, still bound.
    node.setAttribute ("tooltip", "again");
    EXPECT_EQ (panel->getNumChildComponents(), 2);
    // Fetched again because configuring may have replaced the control, which would leave the old
    // pointer dangling.
    trim = panel->getTrim();
    EXPECT_EQ (trim->getParentComponent(), panel);
    bass.setProperty ("gain", 0.75, nullptr);
    EXPECT_DOUBLE_EQ (trim->getValue(), 0.75);
}
