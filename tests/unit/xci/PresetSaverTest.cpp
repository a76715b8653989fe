/*
 * Plays a whole save dialogue against the preset saver and checks what reaches the library. A
 * request goes in through the message router and opens a prompt for the name; an accepted name is
 * either written at once or, if taken, leads to a question first. Buttons are pressed from code,
 * and pending messages are run after each press so that the next state can be checked. Outcomes
 * are read from the files, the live name, the posted errors and the system error buffer.
 */
#include "BarFixture.h"

#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/xci/windows/XciPresetSaver.h>
#include <support/FakeKeyboard.h>

using ovftest::BarFixture;
using ovftest::FakeKeyboard;

using ovf::ovf::XciPresetSaver;

namespace
{
class PresetSaverTest : public BarFixture
{
protected:
    // The saver itself has no area; all that is seen of it are the dialogs it opens.
    XciPresetSaver& buildSaver() { return build<XciPresetSaver> ("preset_saver", 0, 0, 0, 0); }

    // The instance tag selects the preset target that the request is meant for.
    void requestSave (const juce::String& instanceTag = "plugin_presets")
    {
        router->dispatch (ovf::Msg {ovf::savePresetMessageId, instanceTag});
    }

    // triggerClick() only posts the click, so the messages must run before the caller looks at the
    // result. A missing dialog fails the test here and returns to the caller, which carries on.
    static void press (ovf::GenericDialog* dialog, int buttonIndex)
    {
        ASSERT_NE (nullptr, dialog);
        dialog->getButton (buttonIndex)->triggerClick();
        ovftest::dispatchPendingMessages();
    }

    /** Answers the prompt with "Ok" after typing the name into its field. */
    void answerPrompt (XciPresetSaver& saver, const juce::String& name)
    {
        ASSERT_NE (nullptr, saver.getPrompt());
        // False suppresses the change notification of the editor; only the button press that
        // follows submits the name.
        saver.getPrompt()->getTextEditor()->setText (name, false);
        press (saver.getPrompt(), 0);
    }

    // Counts the saver's own reports that start with the text and have exactly this level. Every
    // round takes the oldest record out and adds it again, which reaches all of them and still
    // leaves them pending.
    static int pendingReports (const juce::String& text, int level)
    {
        auto& buffer = *ovf::SystemErrorBuffer::getInstance();
        int count = 0;
        ovf::ErrorRecord record;

        // The number of records is read once at the start, so those added back are not counted
        // again.
        for (int i = buffer.getNumRecords(); --i >= 0;)
        {
            buffer.getOldest (record);
            buffer.removeMatching (record);
            count += record.message.startsWith (text) && record.level == level &&
                             record.file == "corelib\\ovf_plugin\\xci\\windows\\preset_saver"
                         ? 1
                         : 0;
            buffer.add (record);
        }

        return count;
    }
};
} // namespace

TEST (PresetSaverNames, OnlyPlainNamesInsideTheLocationAreAccepted)
{
    // Spaces are fine inside a name but not around it, and a dot is refused anywhere, which also
    // rules out "." and "..". Letters and symbols beyond ASCII are accepted, control characters
    // are not.
    const struct
    {
        const char* name;
        bool accepted;
    } cases[] = {
        {"Untitled", true},
        {"My Preset_2-b", true},
        {"0", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a.b", false},
        {"a/b", false},
        {"../Escaped", false},
        {"back\\slash", false},
        {"brackets (1)", false},
        {" padded ", false},
        {"tab\tbetween", false},
        {"next\xc2\x85line", false}, // U+0085, a control character
        {"Grüße", true},
        {"☃ 日本", true},
    };

    // checkName() returns the reason for a refusal, so an empty result means accepted. The names
    // are UTF-8 and have to be marked as such, because a plain char pointer is taken as ASCII by
    // juce::String.
    for (const auto& c : cases)
        EXPECT_EQ (c.accepted, XciPresetSaver::checkName (juce::CharPointer_UTF8 (c.name)).isEmpty())
            << c.name;
}

TEST_F (PresetSaverTest, SavesTheLiveStateUnderTheOfferedNameAndTakesOneRequestAtATime)
{
    auto& saver = buildSaver();
    // A width that can be found again in the file's text, as proof that the live state was saved.
    setLiveWidth (0.7);

    requestSave();
    auto* prompt = saver.getPrompt();
    ASSERT_NE (nullptr, prompt);
    EXPECT_TRUE (saver.isBusy());
    EXPECT_EQ (juce::String ("Untitled"), prompt->getTextEditor()->getText());
    EXPECT_EQ (editor.get(), prompt->getParentComponent()) << "shown over the editor";

    requestSave();
    EXPECT_EQ (prompt, saver.getPrompt()) << "a second request while the first runs is dropped";

    press (prompt, 0);

    EXPECT_FALSE (saver.isBusy());
    const auto saved = userFolder().getChildFile ("Untitled.preset");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_TRUE (saved.loadFileAsString().contains ("0.7"));
    EXPECT_EQ (juce::String ("Untitled"), liveName());
    EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
}

TEST_F (PresetSaverTest, CancelAndRefusedNamesLeaveTheLibraryAlone)
{
    writeUserPreset ("Kept", 0.3);
    auto& saver = buildSaver();

    requestSave();
    // Button 1 cancels, button 0 is "Ok".
    press (saver.getPrompt(), 1);
    EXPECT_FALSE (saver.isBusy());

    // A loaded file's name is offered as it is, even where it could not be typed.
    writeUserPreset ("v1.2 (old)", 0.4);
    ASSERT_TRUE (target().loadPreset (nodeIn (0, "v1.2 (old).preset")).isEmpty());
    // Taken after the second preset is written and loaded, so any later difference comes from the
    // saver.
    const auto before = snapshotLibrary();
    requestSave();
    EXPECT_EQ (juce::String ("v1.2 (old)"), saver.getPrompt()->getTextEditor()->getText());
    auto* prompt = saver.getPrompt();

    // A refused name keeps the prompt open and says why, and nothing else
    // opens behind it.
    for (const auto* name : {"v1.2 (old)", "", "   ", "a.b", "../Kept"})
    {
        SCOPED_TRACE (name);
        answerPrompt (saver, name);

        EXPECT_TRUE (saver.isBusy());
        EXPECT_EQ (prompt, saver.getPrompt());
        EXPECT_TRUE (prompt->isVisible());
        EXPECT_TRUE (
            prompt->getTextComponent().getText().getText().contains (XciPresetSaver::textInvalidName));
        EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
        EXPECT_EQ (before, snapshotLibrary());
    }

    press (prompt, 1);
    EXPECT_FALSE (saver.isBusy());
    EXPECT_EQ (before, snapshotLibrary());
}

TEST_F (PresetSaverTest, NamesBeyondAsciiAreSavedAsTyped)
{
    auto& saver = buildSaver();
    requestSave();
    auto* field = saver.getPrompt()->getTextEditor();
    // Clears the offered "Untitled", so the field holds only what is typed next.
    field->setText ({}, false);

    // Typed a key at a time, then a line break pasted after it.
    const auto typed = juce::String (juce::CharPointer_UTF8 ("Grüße ☃ 日本/"));
    // Each key press carries its character as text and has no key code. The final slash is
    // filtered out by the field, as is the pasted line break, so neither gets as far as the name
    // check.
    for (auto c : typed)
        field->keyPressed (juce::KeyPress (0, {}, c));
    field->insertTextAtCaret ("\r\n");
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ("Grüße ☃ 日本")), field->getText());

    press (saver.getPrompt(), 0);

    EXPECT_FALSE (saver.isBusy());
    EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
    // Lists the folder instead of asking for the expected file, so a second file under a garbled
    // name would be noticed.
    const auto saved = userFolder().findChildFiles (juce::File::findFiles, false, "*.preset");
    ASSERT_EQ (saved.size(), 1);
    EXPECT_EQ (saved[0].getFileName(), juce::String (juce::CharPointer_UTF8 ("Grüße ☃ 日本.preset")));
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ("Grüße ☃ 日本")), liveName());
}

TEST_F (PresetSaverTest, ANameTypedOnTheKeyboardOfTheEditorWindowIsSavedAsTyped)
{
    FakeKeyboard keyboard;

    if (! keyboard.isAvailable())
        GTEST_SKIP() << "no display with a test keyboard";

    auto& saver = buildSaver();
    // Real key events go to a window of the display server, so the editor needs one of its own and
    // has to be on screen first.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);
    ASSERT_TRUE (ovftest::waitUntilShownOnScreen (*editor));

    requestSave();
    // The prompt takes the keyboard, and its window the server's keyboard.
    ASSERT_TRUE (ovftest::pumpMessagesUntil (
        [&]
        {
            auto* prompt = saver.getPrompt();
            return prompt != nullptr && prompt->getTextEditor()->hasKeyboardFocus (false) &&
                   editor->getPeer()->isFocused();
        }));
    auto* field = saver.getPrompt()->getTextEditor();
    ASSERT_TRUE (field->hasKeyboardFocus (false));
    field->selectAll(); // typing replaces the offered name

    keyboard.type (juce::CharPointer_UTF8 ("grüße ☃ 日本/"));
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ("grüße ☃ 日本")), field->getText())
        << "the separator is not taken";
    // Return stands in for the "Ok" button: it submits the prompt and ends the dialogue.
    keyboard.press (FakeKeyboard::returnKey);

    EXPECT_FALSE (saver.isBusy());
    EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
    EXPECT_TRUE (userFolder().getChildFile (juce::CharPointer_UTF8 ("grüße ☃ 日本.preset")).existsAsFile());
    editor->removeFromDesktop();
}

TEST_F (PresetSaverTest, ANameTooLongForTheFileSystemKeepsThePromptOpen)
{
    auto& saver = buildSaver();
    const auto before = snapshotLibrary();
    requestSave();

    // 64 characters of four bytes each: more than a file name may hold.
    juce::String name;
    // The name keeps to the limit of 64 characters but comes to 64 * 4 = 256 bytes, one more than
    // the usual 255 for a file name, even before the extension. The cast matters: adding a plain
    // int to a juce::String appends its decimal digits.
    for (int i = 0; i < XciPresetSaver::maxNameLength; ++i)
        name += (juce::juce_wchar) 0x1f3b9;
    answerPrompt (saver, name);

    ASSERT_NE (nullptr, saver.getPrompt());
    EXPECT_TRUE (saver.getPrompt()->isVisible());
    // The message differs from the one for forbidden characters, and the user can shorten the name
    // in the same prompt.
    EXPECT_TRUE (
        saver.getPrompt()->getTextComponent().getText().getText().contains (XciPresetSaver::textNameTooLong));
    EXPECT_TRUE (saver.isBusy());
    EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
    EXPECT_EQ (before, snapshotLibrary());
}

TEST_F (PresetSaverTest, AsksBeforeReplacingAndOnlyYesReplaces)
{
    const auto existing = writeUserPreset ("Mine", 0.1);
    const auto original = existing.loadFileAsString();
    auto& saver = buildSaver();
    setLiveWidth (0.9);

    // No comes first. The check against the original text in the second round then also proves
    // that No wrote nothing, and the file is replaced only at the end.
    for (int answer : {1, 0})
    {
        SCOPED_TRACE (answer == 0 ? "Yes" : "No");
        requestSave();
        answerPrompt (saver, "Mine");

        auto* question = saver.getQuestion();
        ASSERT_NE (nullptr, question);
        EXPECT_TRUE (question->isVisible());
        EXPECT_TRUE (saver.isBusy());
        EXPECT_EQ (original, existing.loadFileAsString()) << "nothing is written before the answer";
        EXPECT_EQ (juce::String ("Yes"), question->getButton (0)->getButtonText());
        // Escape is tied to button 1, "No", so leaving the question by keyboard does not replace
        // the preset.
        EXPECT_TRUE (
            question->getButton (1)->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));

        press (question, answer);
        EXPECT_FALSE (saver.isBusy());
    }

    EXPECT_TRUE (existing.loadFileAsString().contains ("0.9"));
    EXPECT_EQ (juce::String ("Mine"), liveName());
    EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
}

TEST_F (PresetSaverTest, FailedWritesAfterYesLoseNothing)
{
    // Two names that are taken but cannot be written: a read-only file, and a folder with a file
    // inside that would be lost if the folder were replaced.
    makeReadOnly (writeUserPreset ("Locked", 0.1));
    userFolder().getChildFile ("Folder.preset").createDirectory();
    makeFile (userFolder().getChildFile ("Folder.preset/Inside.preset"));
    auto& saver = buildSaver();
    setLiveWidth (0.9);
    const auto before = snapshotLibrary();

    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {{"Locked", "Trying to overwrite a read-only file."},
                 {"Folder", "You cannot overwrite a folder with a file of the same name."}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cleared in each round, because the comparison below expects exactly one error.
        postedErrors.clear();
        requestSave();
        answerPrompt (saver, c.name);
        // Both obstacles show only on writing, so the question is still asked and answered with
        // "Yes" first.
        press (saver.getQuestion(), 0);

        EXPECT_EQ (juce::StringArray (c.error), postedErrors);
        // Unlike a refused name, a failed write ends the dialogue; the error is posted and the
        // prompt does not stay open.
        EXPECT_FALSE (saver.isBusy());
        EXPECT_EQ (before, snapshotLibrary());
    }
}

TEST_F (PresetSaverTest, WithoutAWritableLocationNothingIsWrittenAndTheReadOnlyFolderIsNamed)
{
    makeFile (factoryFolder().getChildFile ("Factory.preset"));
    writeUserPreset ("Kept", 0.2);
    makeReadOnly (userFolder());
    auto& saver = buildSaver();

    // The factory folder read-only too, or missing as it usually is here
    // (its parent folders writable).
    for (const bool factoryMissing : {false, true})
    {
        // The order of the rounds matters: the first locks the factory folder and the second
        // removes it.
        SCOPED_TRACE (factoryMissing ? "factory missing" : "factory read-only");

        if (factoryMissing)
        {
            ::chmod (factoryFolder().getFullPathName().toRawUTF8(), 0755);
            // The first round took the write permission away, and entries can be deleted only from
            // a writable folder, hence the mode change before this.
            factoryFolder().deleteRecursively();
        }
        else
            makeReadOnly (factoryFolder());

        // Taken after the factory folder has been changed, so that the test's own step does not
        // count as a difference.
        const auto before = snapshotLibrary();
        ovf::SystemErrorBuffer::getInstance()->clear();
        postedErrors.clear();

        requestSave();
        answerPrompt (saver, "Kept");

        // "Kept" exists already, yet no question comes up: without a writable location there is
        // nothing to ask about.
        EXPECT_EQ (nullptr, saver.getQuestion());
        // The report goes to the error buffer at level 2 and names the user folder in both rounds,
        // whatever state the factory folder is in.
        EXPECT_EQ (1, pendingReports (juce::String (XciPresetSaver::textReadOnlyLocation) +
                                          userFolder().getFullPathName(),
                                      2));
        EXPECT_TRUE (postedErrors.isEmpty()) << postedErrors.joinIntoString ("; ");
        EXPECT_FALSE (saver.isBusy());
        EXPECT_EQ (before, snapshotLibrary());
    }
}

TEST_F (PresetSaverTest, RequestForAnUnknownTargetIsReportedAndEndsTheDialogue)
{
    auto& saver = buildSaver();
    // Emptied first, so the count below covers this request alone.
    ovf::SystemErrorBuffer::getInstance()->clear();

    requestSave ("no_such_target");

    EXPECT_EQ (nullptr, saver.getPrompt());
    EXPECT_FALSE (saver.isBusy());
    // Reported at level 4, above the level 2 of a read-only location.
    EXPECT_EQ (1, pendingReports ("Serious Error", 4));

    // Had the failed request left the saver busy, this one would be dropped and no prompt would
    // appear.
    requestSave();
    EXPECT_NE (nullptr, saver.getPrompt()) << "the next request is taken";
}
