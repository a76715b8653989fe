/*
 * Checks the message box on its own and as the widget built from a UI definition. A text is shown
 * at once if the box is free and otherwise waits its turn; pressing OK brings up the next text or
 * hides the box. In the widget tests the texts come from a message router instead of direct calls.
 */
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/lookandfeel/DialogBox.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/lookandfeel/XmlDialogBox.h>
#include <ovf_plugin/xci/XciBuilder.h>
#include <support/StubEditor.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
// The click is only queued by triggerClick, so pending messages are dispatched before returning
// and the caller sees the result.
void pressOk (DialogBox& box)
{
    box.getOkButton().triggerClick();
    ovftest::dispatchPendingMessages();
}
} // namespace

TEST (DialogBoxTest, ShowsInTheMiddleThirdOfItsParent)
{
    juce::Component parent;
    parent.setSize (285, 522);
    DialogBox box;
    parent.addChildComponent (box);

    box.showMessage ("Something went wrong");

    EXPECT_TRUE (box.isVisible());
    EXPECT_TRUE (box.isAlwaysOnTop());
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 172, 285, 172));
    // The button is centred: (285 - 50) / 2 gives 117 in whole pixels.
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (117, 127, 50, 20));

    const auto image = ovftest::paintIntoImage (box);
    EXPECT_GT (image.getPixelAt (5, 86).getBrightness(), 0.7f) << "frame";
    EXPECT_LT (image.getPixelAt (20, 20).getBrightness(), 0.1f) << "panel";

    int brightInTextRow = 0;

    // Rows 76 to 95 lie around the middle of the 172 high box, so bright pixels here mean the text
    // is centred.
    for (int x = 15; x < 270; ++x)
        for (int y = 76; y < 96; ++y)
            brightInTextRow += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;

    EXPECT_GT (brightInTextRow, 20) << "the text is centred vertically";
}

TEST (DialogBoxTest, WaitingTextsFollowInOrderRepeatsMergeAndTheNinthIsDropped)
{
    juce::Component parent;
    parent.setSize (285, 522);
    DialogBox box;
    parent.addChildComponent (box);

    // Repeats of a text shown or waiting merge into it.
    for (int i = 0; i < 10; ++i)
        for (const auto& text : {juce::String (i), juce::String (i), juce::String (0)})
            box.showMessage (text);

    // "0" is on display and "1" to "8" fill the waiting list, so "9" finds no room.
    EXPECT_EQ (box.getWaitingTexts().size(), DialogBox::maxWaiting);

    juce::StringArray shown {box.getShownText()};

    while (box.isShowing())
    {
        pressOk (box);

        // The last OK closes the box, so the text is added only while something is still shown.
        if (box.isShowing())
            shown.add (box.getShownText());
    }

    EXPECT_EQ (shown, juce::StringArray::fromTokens ("0 1 2 3 4 5 6 7 8", false));
    EXPECT_FALSE (box.isVisible());
}

TEST (DialogBoxTest, ErrorDialogWidgetShowsSystemErrorMessages)
{
    MessageRouter router;
    MessageRouterProxy proxy (router);
    juce::ValueTree store ("store");
    auto definition = store.getOrCreateChildWithName ("definition", nullptr);
    UiDefinition node (definition, "errors", "errordialog", 0, 0, 285, 522);

    juce::Component holder;
    holder.setSize (285, 522);
    ObjConfig base;
    // The widget gets the router by pointer. Router and proxy are declared before the builder and
    // so outlive its widgets.
    base.messageRouter = &proxy;

    XciBuilder builder;
    builder.buildInterface (base, holder, definition);
    ASSERT_EQ (builder.getWidgets().size(), 1u);
    auto* widget = dynamic_cast<::ovf::ovf::XmlDialogBox*> (builder.getWidgets()[0].get());
    ASSERT_NE (widget, nullptr);
    auto& box = widget->getDialogBox();
    EXPECT_EQ (widget->getComponent(), &box);

    // A second configure must not show every text twice.
    widget->configure();

    router.dispatch (MessageNames::systemError, "Disk full");
    // A number is turned into text, and it waits because "Disk full" is still on display.
    router.dispatch (MessageNames::systemError, 42);

    EXPECT_TRUE (box.isShowing());
    EXPECT_EQ (box.getShownText(), "Disk full");
    EXPECT_EQ (box.getWaitingTexts(), juce::StringArray ("42"));
}

TEST (DialogBoxTest, ErrorDialogWidgetWithoutARouterStaysQuiet)
{
    ::ovf::ovf::XmlDialogBox widget ({});
    // The empty configuration names no router, and configure must cope with that.
    widget.configure();
    EXPECT_FALSE (widget.getDialogBox().isShowing());
}
