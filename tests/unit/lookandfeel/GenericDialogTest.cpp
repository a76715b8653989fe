/*
 * Puts GenericDialog over a stub editor and checks its layout, how it is answered and how it
 * paints. The fixture hands the dialog a component nested inside the editor's holder, and the
 * dialog has to find the editor from there, become its child and follow its size. Clicks and key
 * presses are answered through the message queue, so the tests pump messages before they look at
 * the result. An answer goes first to the listener, then to the result callback, and leaves the
 * dialog hidden but alive, unless the listener deletes it.
 */
#include <ovf_plugin/lookandfeel/GenericDialog.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <support/StubEditor.h>

#include <gtest/gtest.h>

using namespace ovf;
using ovftest::StubEditor;
using ovftest::StubProcessor;

namespace
{
class GenericDialogTest : public ::testing::Test
{
protected:
    StubProcessor processor;
    StubEditor editor {processor};
    juce::Component nested;

    GenericDialogTest()
    {
        editor.holder.addAndMakeVisible (nested);
        nested.setBounds (20, 20, 50, 50);
    }

    /** A plain message with one button, laid over the editor. */
    std::unique_ptr<GenericDialog> makeMessageDialog()
    {
        auto dialog = std::make_unique<GenericDialog>();
        dialog->setText ("Something happened");
        dialog->addButton ("Ok", 0);
        dialog->showOverEditor (&nested);
        return dialog;
    }
};

struct Recorder : public GenericDialog::Listener
{
    void dialogClosed (int index) override
    {
        // Logged before the reset below, because that destroys the dialog whose call is still
        // running.
        calls.add ("listener " + juce::String (index));

        if (deleteOnClose != nullptr)
            deleteOnClose->reset();
    }

    juce::StringArray calls;
    // Points at the test's own owner of the dialog, not at the dialog, so that the reset leaves
    // the test with a null pointer to check.
    std::unique_ptr<GenericDialog>* deleteOnClose = nullptr;
};
} // namespace

TEST_F (GenericDialogTest, MessageOverTheEditorFillsItsContentArea)
{
    auto dialog = makeMessageDialog();

    EXPECT_EQ (dialog->getParentComponent(), &editor);
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isAlwaysOnTop());
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (10, 10, 265, 502));
    // In the dialog's coordinates 265 - 2 * 24 gives the width 217, and the text ends at 51 + 375
    // = 426, five pixels above the button row at 431.
    EXPECT_EQ (dialog->getTextComponent().getBounds(), juce::Rectangle<int> (24, 51, 217, 375));
    EXPECT_EQ (dialog->getTextComponent().getText().getJustification(), juce::Justification::centred);

    const auto row = dialog->getButtonRow().getBounds();
    EXPECT_EQ (row.getRight(), 241);
    EXPECT_EQ (row.getY(), 431);
    EXPECT_EQ (row.getBottom(), 451);
}

TEST_F (GenericDialogTest, TextPromptPlacesTheFieldBetweenTextAndButtons)
{
    auto prompt = showTextPrompt ("Save Preset", "Enter preset name", &nested, "Init");
    auto* field = prompt->getTextEditor();
    ASSERT_NE (field, nullptr);

    EXPECT_EQ (prompt->getTextComponent().getBounds(), juce::Rectangle<int> (24, 51, 217, 350));
    // The field takes its 20 pixels and a gap of 5 from the text, which shrinks from 375 to 350:
    // 51 + 350 + 5 = 406 for the field, and 406 + 20 + 5 = 431 for the row.
    EXPECT_EQ (field->getBounds(), juce::Rectangle<int> (24, 406, 217, 20));
    EXPECT_EQ (prompt->getButtonRow().getBounds(), juce::Rectangle<int> (241 - 124, 431, 124, 20));
    EXPECT_EQ (field->getText(), "Init");
    EXPECT_EQ (field->getCaretPosition(), 4);
}

TEST_F (GenericDialogTest, ButtonRowGrowsBySixtyFourPerButton)
{
    // Buttons are 60 wide with gaps of 4 and no gap after the last, so n of them take 64 * n - 4,
    // for example 5 * 64 - 4 = 316.
    for (const auto& [count, width] : {std::pair {1, 60}, {2, 124}, {5, 316}})
    {
        GenericDialog dialog;

        for (int i = 0; i < count; ++i)
            dialog.addButton ("B" + juce::String (i), 0);

        EXPECT_EQ (dialog.getButtonRow().getWidth(), width) << count << " buttons";
        EXPECT_EQ (dialog.getButton (count - 1)->getBounds(),
                   juce::Rectangle<int> ((count - 1) * 64, 0, 60, 20));
    }
}

TEST_F (GenericDialogTest, FollowsTheEditorsSize)
{
    auto dialog = makeMessageDialog();

    editor.setSize (400, 300);

    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (10, 10, 380, 280));
}

TEST_F (GenericDialogTest, WithoutAnEditorStaysHiddenAndUnparented)
{
    juce::Component lonely;
    juce::Component child;
    lonely.addAndMakeVisible (child);

    GenericDialog dialog;
    dialog.addButton ("Ok", 0);
    dialog.showOverEditor (&child);

    EXPECT_EQ (dialog.getParentComponent(), nullptr);
    EXPECT_FALSE (dialog.isVisible());
}

TEST_F (GenericDialogTest, ButtonTellsListenerThenCallbackAndHides)
{
    auto dialog = makeMessageDialog();
    dialog->addButton ("Yes", 0);
    dialog->addButton ("No", 27);

    Recorder recorder;
    dialog->setListener (&recorder);
    dialog->setResultCallback ([&] (int index) { recorder.calls.add ("callback " + juce::String (index)); });

    // Index 2 is the third button, as makeMessageDialog has already added Ok at 0; the listener
    // and the callback get this position and not the 27 given with the button.
    dialog->getButton (2)->triggerClick();
    ovftest::pumpMessagesUntil ([&] { return recorder.calls.size() >= 2; }, 5000);

    EXPECT_EQ (recorder.calls, juce::StringArray ({"listener 2", "callback 2"}));
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (dialog->getParentComponent(), &editor); // hidden, still owned by its maker
}

TEST_F (GenericDialogTest, ListenerThatDeletesTheDialogEndsTheAnswer)
{
    auto dialog = makeMessageDialog();
    Recorder recorder;
    recorder.deleteOnClose = &dialog;
    dialog->setListener (&recorder);
    dialog->setResultCallback ([&] (int) { recorder.calls.add ("callback"); });

    dialog->getButton (0)->triggerClick();
    // triggerClick only posts the click, so the dialog is deleted in here.
    ovftest::dispatchPendingMessages();

    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (recorder.calls, juce::StringArray ({"listener 0"}));
}

TEST_F (GenericDialogTest, PromptTakesOnlySafeNamesAndAnswersReturnAndEscape)
{
    for (const auto& [key, expected] :
         {std::pair {juce::KeyPress::returnKey, 0}, {juce::KeyPress::escapeKey, 1}})
    {
        auto prompt = showTextPrompt ("Save Preset", "Enter preset name", &nested, {});
        auto* field = prompt->getTextEditor();
        // No button has the index -1, so the wait below can tell an answer from none.
        int answer = -1;
        prompt->setResultCallback ([&] (int index) { answer = index; });

        field->insertTextAtCaret ("a/b\\c.d:e_f-g h");
        EXPECT_EQ (field->getText(), "abcde_f-g h");

        // The 11 characters already there plus 100 more would make 111; the field stops at 64.
        field->insertTextAtCaret (juce::String::repeatedString ("x", 100));
        EXPECT_EQ (field->getText().length(), 64);

        EXPECT_TRUE (prompt->getButton (expected)->isRegisteredForShortcut (juce::KeyPress (key)));
        field->keyPressed (juce::KeyPress (key));
        ovftest::pumpMessagesUntil ([&] { return answer != -1; }, 5000);

        EXPECT_EQ (answer, expected);
        EXPECT_FALSE (prompt->isVisible());
    }
}

TEST_F (GenericDialogTest, PaintsADarkPanelWithABrightFrameAndTheText)
{
    auto dialog = makeMessageDialog();
    const auto image = ovftest::paintIntoImage (*dialog);
    const int w = image.getWidth();
    const int h = image.getHeight();

    const auto frame = image.getPixelAt (5, h / 2);
    EXPECT_GT (frame.getBrightness(), 0.7f);

    const auto inside = image.getPixelAt (15, h / 2);
    EXPECT_LT (inside.getBrightness(), 0.1f);
    EXPECT_NEAR (inside.getFloatAlpha(), 0.8f, 0.02f);

    bool textDrawn = false;
    const auto textArea = dialog->getTextComponent().getBounds();

    // The panel is darker than 0.1, so a pixel above 0.5 inside the text area must come from the
    // text; the search ends at the first one.
    for (int y = textArea.getY(); y < textArea.getBottom() && ! textDrawn; ++y)
        for (int x = textArea.getX(); x < textArea.getRight() && ! textDrawn; ++x)
            textDrawn = image.getPixelAt (x, y).getBrightness() > 0.5f;

    EXPECT_TRUE (textDrawn);
    EXPECT_EQ (w, 265);
}
