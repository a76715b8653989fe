/*
 * Steps an error message manager by calling its timer callback directly and checks which dialog
 * appears, with which text, and what is sent as a report. System errors reach it through a
 * process-wide buffer, while posted errors and notices come through a message router. A tick with
 * no dialog open takes the next waiting message; pressing Ok closes the dialog and makes room for
 * the following one. The fixture catches report texts in a string list, so nothing leaves the
 * test.
 */
#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/common/ErrorMessageManager.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <support/StubEditor.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
const char* const configurationSource = "corelib\\ovf_plugin\\store\\configuration";

class ErrorMessageManagerTest : public ::testing::Test
{
protected:
    ErrorMessageManagerTest()
    {
        // The buffer is a singleton that outlives each fixture. Clearing it here and in the
        // destructor keeps errors of one test out of the next.
        SystemErrorBuffer::getInstance()->clear();
        manager.stopTimer(); // the tests tick by hand
        manager.setReportSubmitter ([this] (const juce::String& text) { sent.add (text); });
        // A new manager has no permission to send, so without this line the list of sent reports
        // would stay empty.
        manager.setCrashReportPermission (true);
    }

    ~ErrorMessageManagerTest() override { SystemErrorBuffer::getInstance()->clear(); }

    /** The text of the dialog on screen, or "-" when none shows. */
    juce::String shownText() const
    {
        auto* dialog = manager.getDialog();

        if (dialog == nullptr || ! dialog->isVisible())
            return "-";

        return dialog->getTextComponent().getText().getText();
    }

    // With no dialog the text is "-", which has no line break and so comes back whole.
    juce::String shownHeading() const { return shownText().upToFirstOccurrenceOf ("\n", false, false); }

    void pressOk()
    {
        ASSERT_NE (manager.getDialog(), nullptr);
        // triggerClick only queues the click. The button reacts when the pending messages are
        // dispatched, so the dialog would still be open without the next line.
        manager.getDialog()->getButton (0)->triggerClick();
        ovftest::dispatchPendingMessages();
    }

    // Declaration order matters: the editor takes the processor, the proxy takes the router, and
    // the manager takes the editor's holder and the proxy. Destruction runs the other way round.
    ovftest::StubProcessor processor;
    ovftest::StubEditor editor {processor};
    MessageRouter router;
    MessageRouterProxy proxy {router};
    ErrorMessageManager manager {editor.holder, proxy};
    juce::StringArray sent;
};
} // namespace

TEST_F (ErrorMessageManagerTest, ShowsSystemErrorsThenPostedErrorsThenNoticesOneAtATime)
{
    // The two posted messages come before the system errors, so the expected order can't come from
    // arrival alone. The two system errors do keep their order.
    postNoticeMessage (router, "a notice");
    postErrorMessage (router, "a posted error");
    reportSystemError (errorLevelError, configurationSource, 74, "first");
    reportSystemError (errorLevelSerious, configurationSource, 81, "second");

    juce::StringArray headings;

    for (int i = 0; i < 4; ++i)
    {
        manager.timerCallback();
        headings.add (shownHeading() + ": " +
                      manager.getRecordShown().message.upToFirstOccurrenceOf (" Please", false, false));
        EXPECT_EQ (manager.getDialog()->getParentComponent(), &editor);
        pressOk();
        // A level of -1 marks that no record is being shown.
        EXPECT_EQ (manager.getRecordShown().level, -1);
    }

    // A posted error gets the heading NOTICE, just like a notice; the level names appear for
    // system errors.
    EXPECT_EQ (headings.joinIntoString ("|"),
               "ERROR: first|SERIOUS ERROR: second|NOTICE: a posted error|NOTICE: a notice");

    manager.timerCallback();
    EXPECT_EQ (manager.getDialog(), nullptr);
    EXPECT_EQ (manager.getRecordShown().level, -1);
}

TEST_F (ErrorMessageManagerTest, RepeatsWaitingToBeShownMergeIntoOneDialog)
{
    // Three failed loads of the same preset, reported and posted, before and
    // while the first dialog is on screen.
    reportSystemError (errorLevelError, configurationSource, 74, "broken");
    postErrorMessage (router, "could not load");
    postErrorMessage (router, "could not load");
    manager.timerCallback();
    auto* first = manager.getDialog();

    // These repeats arrive while the first dialog is open. The tick after them must neither
    // replace that dialog nor send a second report.
    reportSystemError (errorLevelError, configurationSource, 74, "broken");
    postErrorMessage (router, "could not load");
    manager.timerCallback();

    EXPECT_EQ (manager.getDialog(), first);
    EXPECT_EQ (sent, juce::StringArray ({"ERROR [corelib\\ovf_plugin\\store\\configuration/74] broken"}));

    // One Ok per distinct text.
    juce::StringArray shown;

    // The first tick finds the dialog still open and leaves it, so the loop begins with "broken".
    // Each Ok then lets the next tick open another dialog, until none is waiting.
    for (manager.timerCallback(); manager.getDialog() != nullptr; manager.timerCallback())
    {
        shown.add (manager.getRecordShown().message);
        pressOk();
    }

    EXPECT_EQ (shown, juce::StringArray ({"broken", "could not load"}));
    // One report for each dialog shown: the repeats of "broken" and the three posts of "could not
    // load" add none.
    EXPECT_EQ (sent.size(), 2);

    // Once closed, the same text shows again when it comes again.
    reportSystemError (errorLevelError, configurationSource, 74, "broken");
    manager.timerCallback();
    EXPECT_EQ (shownHeading(), "ERROR");
}

TEST_F (ErrorMessageManagerTest, DialogTextSplitsHeadingAndNamesTheSourceLine)
{
    struct Case
    {
        std::function<void()> raise;
        const char* text;
        const char* report;
    };

    // The first "**" ends the heading and later ones stay in the text. Without a "**", a posted
    // error gets NOTICE as its heading. For a system error the dialog shows only the last part of
    // the source path, while the report keeps the full path and the level.
    const Case cases[] = {
        {[this] { postNoticeMessage (router, "Preset saved**It is in the user library.**Really"); },
         "Preset saved\n\nIt is in the user library.**Really\n",
         "Preset saved**It is in the user library.**Really"},
        {[this] { postErrorMessage (router, "Could not save the preset."); },
         "NOTICE\n\nCould not save the preset.\n", "Could not save the preset."},
        {[] { reportSystemError (errorLevelError, configurationSource, 74, "Invalid format."); },
         "ERROR\n\nInvalid format.\n\n\nconfiguration 74",
         "ERROR [corelib\\ovf_plugin\\store\\configuration/74] Invalid format."},
    };

    for (const auto& c : cases)
    {
        // Emptied for each case, so the comparison below sees this case's report alone.
        sent.clear();
        c.raise();
        manager.timerCallback();

        EXPECT_EQ (shownText(), c.text);
        EXPECT_EQ (sent, juce::StringArray (c.report));
        pressOk();
    }

    // The source mixes both kinds of slash. The part after the last one is "c", which with the
    // line "9" gives "c 9".
    const auto text = ErrorMessageManager::makeDialogText (makeSystemErrorRecord (2, "a/b\\c", "9", "m"));
    // One attribute each for heading, message and source line. This has to be an ASSERT, since the
    // lines below index up to 2.
    ASSERT_EQ (text.getNumAttributes(), 3);
    EXPECT_EQ (text.getText().fromLastOccurrenceOf ("\n", false, false), "c 9");
    EXPECT_EQ (text.getAttribute (0).font.getHeight(), 22.0f);
    EXPECT_TRUE (text.getAttribute (0).font.isBold());
    EXPECT_EQ (text.getAttribute (0).colour, brightGrey);
    EXPECT_EQ (text.getAttribute (1).font.getHeight(), 17.0f);
    EXPECT_EQ (text.getAttribute (1).colour, standardGrey);
    EXPECT_EQ (text.getAttribute (2).font.getHeight(), 11.0f);
    EXPECT_EQ (text.getJustification(), juce::Justification::centred);
}

TEST_F (ErrorMessageManagerTest, NoticeHoldLetsErrorsThroughAndKeepsNotices)
{
    manager.setNoticeHold (true);
    // Posted before the error, so the error's dialog shows that the held notice doesn't block what
    // comes after it.
    postNoticeMessage (router, "tour tip");
    postErrorMessage (router, "disk full");

    manager.timerCallback();
    EXPECT_TRUE (shownText().contains ("disk full"));
    pressOk();

    manager.timerCallback();
    EXPECT_EQ (shownText(), "-");

    manager.setNoticeHold (false);
    manager.timerCallback();
    EXPECT_TRUE (shownText().contains ("tour tip"));
}

TEST_F (ErrorMessageManagerTest, WithoutPermissionNothingIsSent)
{
    // The fixture has already switched permission on for its own manager, so the starting state
    // needs a fresh one.
    ErrorMessageManager fresh (editor.holder, proxy);
    EXPECT_FALSE (fresh.getCrashReportPermission()) << "nothing goes out before the user's answer";

    manager.setCrashReportPermission (false);
    reportSystemError (errorLevelError, configurationSource, 74, "broken");
    postNoticeMessage (router, "a notice");

    // Both dialogs still appear: the permission governs sending, not showing.
    for (int i = 0; i < 2; ++i)
    {
        manager.timerCallback();
        EXPECT_NE (shownText(), "-");
        pressOk();
    }

    EXPECT_TRUE (sent.isEmpty());
}

TEST_F (ErrorMessageManagerTest, EachQueueHoldsFiveAndTheDialogAtMost400Square)
{
    for (int i = 0; i < 7; ++i)
        postNoticeMessage (router, "notice " + juce::String (i));

    // Larger than 400 both ways, so the size limit decides. Centring then gives x = (700 - 400) /
    // 2 = 150 and y = (600 - 400) / 2 = 100.
    editor.setSize (700, 600);
    int shown = 0;

    for (manager.timerCallback(); manager.getDialog() != nullptr; manager.timerCallback())
    {
        EXPECT_EQ (manager.getDialog()->getBounds(), juce::Rectangle<int> (150, 100, 400, 400));
        ++shown;
        pressOk();
    }

    // Seven notices were posted and five are kept. Which two are dropped is not checked here.
    EXPECT_EQ (shown, 5);
}
