/*
 * Measures dialogs laid out over a real editor at four scales, and the text component they use.
 * expectFits() takes one open dialog and compares the bounds of its text, field and buttons with
 * the space they have; the first test brings up dialogs through the consent question, the error
 * messages, the library dialogs and a direct call, and hands each to it. The other tests work on
 * GenericDialogText alone: how it breaks and shrinks text, and whether its painting keeps up with
 * changes of text and size.
 */
#include "support/MessagePump.h"
#include "support/ProcessorFixture.h"

#include <editor/VexamondAudioProcessorEditor.h>
#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/lookandfeel/GenericDialog.h>
#include <ovf_plugin/presets/LibraryDialogs.h>
#include <ovf_plugin/xci/windows/XciPresetSaver.h>

using ovftest::ProcessorFixture;

using namespace ovf;

namespace
{
/** The product editor at each of its scales, with every kind of dialog the
    plug-in shows over it. */
class DialogFitTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        // The error buffer is a singleton that outlives the test, so it is emptied before and
        // after: an entry left over from elsewhere could otherwise be reported in place of the one
        // a test expects.
        SystemErrorBuffer::getInstance()->clear();
    }

    void TearDown() override
    {
        SystemErrorBuffer::getInstance()->clear();
        ProcessorFixture::TearDown();
    }

    /** Everything of the dialog lies inside it and inside the editor: every
        text line and every button with its whole text. */
    static void expectFits (const GenericDialog& dialog, const juce::Component& editor)
    {
        // A failed ASSERT returns from this function alone; the calling test goes on with its next
        // dialog.
        ASSERT_TRUE (dialog.isVisible());
        EXPECT_TRUE (editor.getLocalBounds().contains (dialog.getBounds())) << dialog.getBounds().toString();
        // Contents must keep 8 pixels clear of the dialog's edge, not merely stay within it.
        const auto inside = dialog.getLocalBounds().reduced (8);

        const auto& text = dialog.getTextComponent();
        EXPECT_TRUE (inside.contains (text.getBounds())) << text.getBounds().toString();
        const auto layout = text.createLayout();
        // Layout heights are fractional while component sizes are whole pixels, hence the half
        // pixel of tolerance here and for the line ends below.
        EXPECT_LE (layout.getHeight(), (float) text.getHeight() + 0.5f) << text.getShownText().getText();

        // Lines are checked one by one because a single word wider than the component can stick
        // out sideways while the height still fits.
        for (int i = 0; i < layout.getNumLines(); ++i)
        {
            const auto line = layout.getLine (i).getLineBoundsX();
            EXPECT_GE (line.getStart(), -0.5f) << text.getShownText().getText();
            EXPECT_LE (line.getEnd(), (float) text.getWidth() + 0.5f) << text.getShownText().getText();
        }

        // Null for a dialog that has no text field, which is then simply not checked.
        if (auto* field = dialog.getTextEditor())
        {
            EXPECT_TRUE (inside.contains (field->getBounds())) << field->getBounds().toString();
        }

        for (int i = 0; i < dialog.getNumButtons(); ++i)
        {
            auto& button = *dialog.getButton (i);
            // Converted through getLocalArea() so that the result is in the dialog's coordinates
            // even if the button sits inside a nested component.
            const auto bounds = dialog.getLocalArea (&button, button.getLocalBounds());
            EXPECT_TRUE (inside.contains (bounds)) << button.getButtonText() << " at " << bounds.toString();

            // The text as the button draws it, less its side insets, at full width.
            const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
            // The 14 pixels cover both insets together: a 60 pixel wide button leaves 46 for its
            // text. Without them a squeezed or shortened caption would go unnoticed.
            EXPECT_LE (font.getStringWidthFloat (button.getButtonText()) + 14.0f, (float) button.getWidth())
                << button.getButtonText();
        }
    }
};
} // namespace

TEST_F (DialogFitTest, EveryDialogsTextsAndButtonsFitAtEveryEditorScale)
{
    // Where the user library of a profile usually is: long, and without blanks to wrap at.
    const juce::String folder ("/home/mastering-engineer/.config/Orvane/Vexamond_Sola/Library/Presets/main");

    for (const auto scale : {0.75f, 1.0f, 1.25f, 1.5f})
    {
        SCOPED_TRACE (scale);

        // The first editor asks for crash-report consent.
        processor->getStore().getGlobalConfig().getNode().removeProperty ("send_crash_reports", nullptr);
        VexamondAudioProcessorEditor editor (*processor);
        // At scale 0.75 this is 214 by 392 pixels, the tightest case, and at 1.5 it is 428 by 783.
        editor.setSize (juce::roundToInt (285.0f * scale), juce::roundToInt (522.0f * scale));
        ASSERT_NE (editor.getConsentDialog(), nullptr);
        expectFits (*editor.getConsentDialog(), editor);
        // triggerClick() only posts the click, so the messages are dispatched here to have it
        // handled before the error messages are brought up.
        editor.getConsentDialog()->getButton (1)->triggerClick();
        ovftest::dispatchPendingMessages();

        auto& messages = editor.getErrorMessageManager();
        // Calls the manager's timer callback by hand, so that a queued message becomes a dialog at
        // once instead of after a real timer interval, then measures the dialog and clicks its
        // first button.
        const auto shown = [&messages, &editor] (const juce::String& what)
        {
            SCOPED_TRACE (what);
            messages.timerCallback();
            ASSERT_NE (messages.getDialog(), nullptr);
            expectFits (*messages.getDialog(), editor);
            messages.getDialog()->getButton (0)->triggerClick();
        };

        reportSystemError (errorLevelError, "corelib\\ovf_plugin\\xci\\windows\\preset_saver", 122,
                           juce::String (::ovf::ovf::XciPresetSaver::textReadOnlyLocation) + folder);
        shown ("read-only folder");
        // The second message goes through the processor's router, where the first was reported as
        // a system error; both must end up as a dialog of the same manager.
        postErrorMessage (processor->getMessageRouter(),
                          "Could not rename. A file or folder with this name already exists.");
        shown ("rename refused");

        auto& holding = editor.getHoldingComponent();
        auto dialogs = makeEditorLibraryDialogs();
        // Five answers make this the fullest row of buttons the test asks for, and so the hardest
        // one for the narrow editor.
        auto conflict = dialogs->askQuestion (
            holding, "A file with the same name was found in the target location. What do you want to do?",
            {"Abort", "Replace", "Replace All", "Skip", "Skip All"}, 0, [] (int) {});
        ASSERT_NE (conflict, nullptr);
        // The cast to a reference throws std::bad_cast if the library dialog is of another type,
        // which fails the test instead of skipping the measurement.
        expectFits (dynamic_cast<GenericDialog&> (*conflict), editor);

        auto prompt = dialogs->askForName (holding, "NEW FOLDER", "Enter name for new folder", "main",
                                           [] (bool, const juce::String&) {});
        ASSERT_NE (prompt, nullptr);
        expectFits (dynamic_cast<GenericDialog&> (*prompt), editor);

        // Declared after the editor and so destroyed before it. The message is set once the dialog
        // is already showing, so the layout has to follow a late change of text.
        GenericDialog overwrite;
        overwrite.addButton ("Yes", 0);
        overwrite.addButton ("No", 27);
        overwrite.showOverEditor (&holding);
        overwrite.setMessage ("SAVE", "Overwrite existing preset with this name?");
        expectFits (overwrite, editor);
    }
}

TEST_F (DialogFitTest, AWordTooLongForALineBreaksAfterAFolderAndATextTooTallGetsSmaller)
{
    GenericDialogText text;
    // 150 pixels are too narrow for the path at 13 points, and the path has no blank to wrap at,
    // so the component has to find its own places to break.
    text.setSize (150, 200);

    juce::AttributedString path;
    path.append ("/home/someone/.config/Orvane/Vexamond_Sola/Library/Presets/main", juce::Font (13.0f),
                 juce::Colours::white);
    text.setText (path);

    // Every line ends at a folder separator (the last one with the name).
    const auto lines = juce::StringArray::fromLines (text.getShownText().getText());
    EXPECT_GT (lines.size(), 1);

    // Stops one short of the end, because the last line ends with the name and not with a
    // separator.
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE (lines[i].endsWithChar ('/')) << lines[i];

    // Joined without any separator, the lines must give the original back: breaks may be inserted,
    // but no character dropped or replaced.
    EXPECT_EQ (lines.joinIntoString ({}), path.getText()) << "nothing lost";

    juce::AttributedString tall;
    // 2000 characters, far more than 150 by 200 pixels hold at 13 points.
    tall.append (juce::String::repeatedString ("word ", 400), juce::Font (13.0f), juce::Colours::white);
    text.setText (tall);
    EXPECT_LE (text.createLayout().getHeight(), 200.0f);
    // Together with the height check this shows that the text fits because its font was reduced.
    EXPECT_LT (text.getShownText().getAttribute (0).font.getHeight(), 13.0f);
}

TEST_F (DialogFitTest, TextPaintsAsItsShownTextDrawsAfterEachNewTextAndSize)
{
    // Each drawing gets a cleared, transparent image of its own, so nothing from an earlier one
    // can hide or cause a difference.
    const auto paint = [] (int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };

    // Compares the component's own paint() with its shown text drawn directly into the same area,
    // pixel by pixel. A layout kept from an earlier text or size would show up as differing
    // pixels.
    const auto expectPaintedAsShown = [&] (GenericDialogText& text)
    {
        const auto painted = paint (text.getWidth(), text.getHeight(), [&] (auto& g) { text.paint (g); });
        const auto drawn =
            paint (text.getWidth(), text.getHeight(),
                   [&] (auto& g) { text.getShownText().draw (g, text.getLocalBounds().toFloat()); });
        int differing = 0;

        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x)
                differing += painted.getPixelAt (x, y) != drawn.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << text.getShownText().getText() << " at " << text.getBounds().toString();
    };

    GenericDialogText text;
    juce::AttributedString first, second;
    first.append ("Help improve this plugin?\n\n", juce::Font (15.0f), juce::Colours::white);
    first.append ("Click yes to allow anonymous crash reports.", juce::Font (11.0f), juce::Colours::grey);
    second.append ("Another message, laid out anew", juce::Font (13.0f), juce::Colours::yellow);

    text.setSize (200, 120);
    text.setText (first);
    expectPaintedAsShown (text);

    // Size and text are changed one at a time, since either change alone has to renew what is
    // painted.
    text.setSize (120, 160);
    expectPaintedAsShown (text);

    text.setText (second);
    expectPaintedAsShown (text);

    // With an empty text both images must be blank; anything left of the second message would be
    // counted.
    text.setText ({});
    expectPaintedAsShown (text);
}
