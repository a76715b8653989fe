#include "BarFixture.h"

#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/xci/windows/XciPresetSaver.h>

using ovf::ovf::XciPresetSaver;

namespace
{
class PresetSaverTest : public BarFixture
{
protected:
    XciPresetSaver& buildSaver() { return build<XciPresetSaver> ("preset_saver", 0, 0, 0, 0); }

    void requestSave (const juce::String& instanceTag = "plugin_presets")
    {
        router->dispatch (ovf::Msg {ovf::savePresetMessageId, instanceTag});
    }

    static void press (ovf::GenericDialog* dialog, int buttonIndex)
    {
        ASSERT_NE (nullptr, dialog);
        dialog->getButton (buttonIndex)->triggerClick();
        ovf::test::pumpMessagesFor (50);
    }

    /** Answers the prompt with "Ok" after typing the name into its field. */
    void answerPrompt (XciPresetSaver& saver, const juce::String& name)
    {
        ASSERT_NE (nullptr, saver.getPrompt());
        saver.getPrompt()->getTextEditor()->setText (name, false);
        press (saver.getPrompt(), 0);
    }

    static int pendingReports (const juce::String& text, int level)
    {
        auto& buffer = *ovf::SystemErrorBuffer::getInstance();
        int count = 0;
        ovf::ErrorRecord record;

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
        {"ümlaut", false},
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.accepted, XciPresetSaver::checkName (juce::CharPointer_UTF8 (c.name)).isEmpty())
            << c.name;
}

TEST_F (PresetSaverTest, SavesTheLiveStateUnderTheOfferedNameAndTakesOneRequestAtATime)
{
    auto& saver = buildSaver();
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
    const auto before = snapshotLibrary();

    requestSave();
    press (saver.getPrompt(), 1);
    EXPECT_FALSE (saver.isBusy());

    for (const auto* name : {"", "a.b", "../Kept"})
    {
        SCOPED_TRACE (name);
        postedErrors.clear();
        requestSave();
        answerPrompt (saver, name);

        EXPECT_FALSE (saver.isBusy());
        EXPECT_EQ (juce::StringArray (XciPresetSaver::textInvalidName), postedErrors);
    }

    // A loaded file's name is offered as it is, even where it could not be typed.
    writeUserPreset ("v1.2 (old)", 0.4);
    ASSERT_TRUE (target().loadPreset (nodeIn (0, "v1.2 (old).preset")).isEmpty());
    const auto withOldFile = snapshotLibrary();
    postedErrors.clear();
    requestSave();
    EXPECT_EQ (juce::String ("v1.2 (old)"), saver.getPrompt()->getTextEditor()->getText());
    press (saver.getPrompt(), 0);
    EXPECT_EQ (juce::StringArray (XciPresetSaver::textInvalidName), postedErrors);

    EXPECT_EQ (withOldFile, snapshotLibrary());
}

TEST_F (PresetSaverTest, AsksBeforeReplacingAndOnlyYesReplaces)
{
    const auto existing = writeUserPreset ("Mine", 0.1);
    const auto original = existing.loadFileAsString();
    auto& saver = buildSaver();
    setLiveWidth (0.9);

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
        postedErrors.clear();
        requestSave();
        answerPrompt (saver, c.name);
        press (saver.getQuestion(), 0);

        EXPECT_EQ (juce::StringArray (c.error), postedErrors);
        EXPECT_FALSE (saver.isBusy());
        EXPECT_EQ (before, snapshotLibrary());
    }
}

TEST_F (PresetSaverTest, WithoutAWritableLocationNothingIsWritten)
{
    makeFile (factoryFolder().getChildFile ("Factory.preset"));
    writeUserPreset ("Kept", 0.2);
    makeReadOnly (factoryFolder());
    makeReadOnly (userFolder());
    auto& saver = buildSaver();
    const auto before = snapshotLibrary();
    ovf::SystemErrorBuffer::getInstance()->clear();

    requestSave();
    answerPrompt (saver, "Kept");

    EXPECT_EQ (nullptr, saver.getQuestion());
    EXPECT_EQ (1, pendingReports (XciPresetSaver::textNoLocation, 2));
    EXPECT_FALSE (saver.isBusy());
    EXPECT_EQ (before, snapshotLibrary());
}

TEST_F (PresetSaverTest, RequestForAnUnknownTargetIsReportedAndEndsTheDialogue)
{
    auto& saver = buildSaver();
    ovf::SystemErrorBuffer::getInstance()->clear();

    requestSave ("no_such_target");

    EXPECT_EQ (nullptr, saver.getPrompt());
    EXPECT_FALSE (saver.isBusy());
    EXPECT_EQ (1, pendingReports ("Serious Error", 4));

    requestSave();
    EXPECT_NE (nullptr, saver.getPrompt()) << "the next request is taken";
}
