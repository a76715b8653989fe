/*
 * Runs the product editor on a real processor and checks its sizing, colours, key handling, tour
 * and crash report question. Each test prepares the store's settings or tour steps first, then
 * opens the editor, which reads them as it starts. What the editor does is then seen in its
 * components, its painted pixels, the settings it writes back and the reports left in the shared
 * error buffer. Opening again replaces the editor on the same processor, which is how the tests
 * show that a setting lasts from one editor to the next.
 */
#include "support/MessagePump.h"
#include "support/ProcessorFixture.h"

#include <editor/VexamondAudioProcessorEditor.h>
#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/xci/UiDefinition.h>

using ovftest::ProcessorFixture;

using namespace ovf;

namespace
{
// countReports compares whole messages, so this has to match the reported text exactly.
const juce::String unusualSize = "Ignoring unusual saved window values. Possibly corrupt configuration file.";

/** The product editor on a real processor, built from a small definition: one
    red box at (10, 10, 20, 20) in design coordinates. */
class VexamondEditorTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        auto definition = processor->getStore().getDefinition();
        definition.removeAllChildren (nullptr);
        // The local object may go at the end of SetUp, since its node stays in the store's
        // definition tree, from which each editor is built.
        UiDefinition box (definition, "box", "test_probe", 10, 10, 20, 20);
        // The buffer is one instance for the whole process and may still hold reports from an
        // earlier test.
        SystemErrorBuffer::getInstance()->clear();
        // Answered already, so that no question covers the widgets.
        setSetting ("send_crash_reports", false);
    }

    // The editor refers to the processor, so it has to be destroyed before the base class takes
    // the processor down.
    void TearDown() override
    {
        editor.reset();
        ProcessorFixture::TearDown();
    }

    // Destroys the previous editor before building the next, so two never exist at once. A
    // reference from an earlier call dangles afterwards, which is why tests that open twice go on
    // through the editor member.
    VexamondAudioProcessorEditor& open()
    {
        editor.reset();
        editor = std::make_unique<VexamondAudioProcessorEditor> (*processor);
        return *editor;
    }

    // Returns a void var when the setting is not stored. Values written by setSetting are read
    // back here, and tests remove them through this same config.
    juce::var setting (const juce::String& name) const
    {
        return processor->getStore().getConfig().getProperty (name);
    }

    void setSetting (const juce::String& name, const juce::var& value)
    {
        processor->getStore().getGlobalConfig().set (name, value);
    }

    // Paints the whole editor at its current size into an image that starts out transparent.
    juce::Image paint() const
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paintEntireComponent (g, false);
        return image;
    }

    /** How many pending reports carry the text. */
    static int countReports (const juce::String& text)
    {
        auto& pending = *SystemErrorBuffer::getInstance();
        int count = 0;

        // The number of records is read once, because the loop puts records back. Each turn takes
        // the oldest one out, compares it and adds it again, so the reports are still pending
        // after the count.
        for (int i = pending.getNumRecords(); --i >= 0;)
        {
            ErrorRecord record;
            pending.getOldest (record);
            pending.removeMatching (record);
            count += record.message == text ? 1 : 0;
            pending.add (record);
        }

        return count;
    }

    // The widget carries its definition's name as component ID. The result is null if the holding
    // component has no such direct child.
    juce::Component* box() const { return editor->getHoldingComponent().findChildWithID ("box"); }

    // Call this before open(), because the editor starts its tour while opening. The step points
    // at the box by its component ID.
    void addTourStepDescribingTheBox()
    {
        juce::ValueTree step ("step");
        step.setProperty ("action", "describe", nullptr).setProperty ("component_id", "box", nullptr);
        processor->getStore()
            .getRoot()
            .getOrCreateChildWithName ("tour", nullptr)
            .appendChild (step, nullptr);
    }

    std::unique_ptr<VexamondAudioProcessorEditor> editor;
};
} // namespace

TEST_F (VexamondEditorTest, OpensAtItsDesignSizeAndDrawsTheWidgetTreeScaledToTheWidth)
{
    auto& ui = open();
    EXPECT_EQ (ui.getBounds().withZeroOrigin(), juce::Rectangle<int> (285, 522));
    EXPECT_EQ (ui.getComponentID(), "main");
    ASSERT_NE (box(), nullptr);
    EXPECT_EQ (box()->getParentComponent(), &ui.getHoldingComponent());
    EXPECT_TRUE (ui.getHoldingComponent().getTransform().isIdentity());
    EXPECT_EQ (&ui.getHoldingComponent().getLookAndFeel(),
               &juce::SharedResourcePointer<LookAndFeelOV>().get());
    ASSERT_NE (ui.getResizeCorner(), nullptr);
    // The 16 pixel corner ends at the editor's edge: 285 - 16 is 269 and 522 - 16 is 506.
    EXPECT_EQ (ui.getResizeCorner()->getBounds(), juce::Rectangle<int> (269, 506, 16, 16));
    EXPECT_EQ (ui.getConstrainer(), &ui.getSizeConstrainer()) << "host resizes follow the same rules";

    auto image = paint();
    // The box covers 10 to 30 in both directions, so (5, 5) shows the background and (15, 15) the
    // box.
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (15, 15), juce::Colour (0xffff0000));

    // Dragged wider than the limit: held at 1.5 times the design width, in proportion.
    ui.getSizeConstrainer().setBoundsForComponent (&ui, {0, 0, 570, 1044}, false, false, true, true);
    // 285 * 1.5 is 427.5, cut to 427. The height follows from that width, about 782, and not from
    // the 1044 asked for.
    EXPECT_EQ (ui.getWidth(), 427);
    EXPECT_NEAR (ui.getHeight(), 427.0 * 522.0 / 285.0, 1.0);
    // The holding component keeps its design bounds, and only its transform grows. Widgets
    // therefore never see the scaled size.
    EXPECT_EQ (ui.getHoldingComponent().getBounds(), juce::Rectangle<int> (285, 522));
    EXPECT_FLOAT_EQ (ui.getHoldingComponent().getTransform().mat00, 427.0f / 285.0f);
    EXPECT_EQ ((int) setting ("width_v2"), 427);
    EXPECT_EQ ((int) setting ("height_v2"), ui.getHeight());

    image = paint();
    // At scale 1 the box would end at 30 and miss (40, 40), while (13, 13) would lie inside it, so
    // the two pixels together prove the scaling.
    EXPECT_EQ (image.getPixelAt (40, 40), juce::Colour (0xffff0000)) << "design (26.7, 26.7)";
    EXPECT_EQ (image.getPixelAt (13, 13), juce::Colour (0xff000000)) << "design (8.7, 8.7)";

    // Copied now, because open() destroys the editor that ui refers to.
    const auto savedHeight = ui.getHeight();
    open();
    EXPECT_EQ (editor->getWidth(), 427) << "the next editor opens at the saved size";
    EXPECT_EQ (editor->getHeight(), savedHeight);

    editor->getSizeConstrainer().setBoundsForComponent (editor.get(), {0, 0, 100, 100}, false, false, true,
                                                        true);
    // The lower limit is 0.75 times the design size: 285 * 0.75 is 213.75, cut to 213, and 522 *
    // 0.75 is 391.5.
    EXPECT_EQ (editor->getWidth(), 213);
    EXPECT_GE (editor->getHeight(), 391);
    EXPECT_EQ (countReports (unusualSize), 0);
}

TEST_F (VexamondEditorTest, SavedSizesOfTheWrongShapeOrTooSmallGiveWayToTheDesignSize)
{
    // A void pair means nothing was saved. 30 by 55 has the design's shape (30 * 522 / 285 is
    // about 55) and still falls back with a report, whereas 100 by 183 is quietly raised to the
    // lower limit.
    const struct
    {
        juce::var width, height;
        int expectedWidth, expectedHeight, reports;
    } cases[] = {
        {{}, {}, 285, 522, 0},
        {342, 626, 342, 626, 0},
        {300, 300, 285, 522, 1},
        {30, 55, 285, 522, 1},
        {"wide", "tall", 285, 522, 1},
        // The right shape at any size: held within 0.75 to 1.5 times the design size.
        {1000, 1832, 427, 782, 0},
        {28500, 52200, 427, 782, 0},
        {100, 183, 213, 391, 0},
        {0, 0, 285, 522, 1},
        {-285, -522, 285, 522, 1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width.toString() + " x " + c.height.toString());
        // An editor stores its size, so the old one goes before the saved values are changed and
        // cannot put its own back.
        editor.reset();
        processor->getStore().getConfig().removeProperty ("width_v2", nullptr);
        processor->getStore().getConfig().removeProperty ("height_v2", nullptr);
        if (! c.width.isVoid())
        {
            setSetting ("width_v2", c.width);
            setSetting ("height_v2", c.height);
        }
        // Cleared right before opening, so the count covers this case's editor alone.
        SystemErrorBuffer::getInstance()->clear();

        open();
        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
        EXPECT_EQ (countReports (unusualSize), c.reports);
        // The size really used is stored, which replaces a rejected value, so the next editor has
        // nothing to report.
        EXPECT_EQ ((int) setting ("width_v2"), c.expectedWidth);
    }
}

TEST_F (VexamondEditorTest, TextIsDrawnInTheProductsGreys)
{
    // Whatever the shared look-and-feel was given since (or made with, when
    // the framework greys were still set), an editor opens with the product's.
    juce::SharedResourcePointer<LookAndFeelOV> shared;
    // The shared pointer keeps the one look-and-feel alive, so the editor opened below meets these
    // wrong greys and has to set its own over them.
    for (int id : {(int) juce::Label::textColourId, (int) juce::TextButton::textColourOnId,
                   (int) juce::AlertWindow::textColourId, (int) juce::TextEditor::textColourId})
        shared->setColour (id, juce::Colour (0xffc0c0c0));

    auto& ui = open();
    juce::Label label ({}, "MMMM");
    // Strokes this thick cover some pixels completely. Those have the pure text colour, while the
    // smoothed edges are mixed with the black behind and come out darker.
    label.setFont (juce::Font (40.0f, juce::Font::bold));
    ui.getHoldingComponent().addAndMakeVisible (label);
    label.setBounds (0, 100, 285, 60);

    const auto image = paint();
    juce::Colour brightest;
    for (int y = 100; y < 160; ++y)
        for (int x = 0; x < 285; ++x)
            if (image.getPixelAt (x, y).getBrightness() > brightest.getBrightness())
                brightest = image.getPixelAt (x, y);
    EXPECT_EQ (brightest.getARGB(), 0xffb2b2b2u) << "a label's text";

    const struct
    {
        int colourId;
        juce::uint32 argb;
    } colours[] = {
        {juce::TextButton::textColourOnId, 0xffe6e6e6u},
        {juce::AlertWindow::textColourId, 0xffe6e6e6u},
        {juce::TextEditor::textColourId, 0xffe6e6e6u},
    };

    // Looked up through the holding component, as a widget inside it would find them.
    for (auto& c : colours)
        EXPECT_EQ (ui.getHoldingComponent().findColour (c.colourId).getARGB(), c.argb) << c.colourId;
}

TEST_F (VexamondEditorTest, TheTourFramesItsWidgetWhereItIsDrawnAfterAResize)
{
    addTourStepDescribingTheBox();
    auto& ui = open();
    auto& tour = *ui.getTour();
    ASSERT_TRUE (tour.isRunning());

    for (int width : {427, 213, 285})
    {
        SCOPED_TRACE (width);
        // The last two flags say that the bottom and right edges are dragged. The three widths lie
        // within the limits, so the constrainer leaves them as they are.
        ui.getSizeConstrainer().setBoundsForComponent (&ui, {0, 0, width, width * 522 / 285}, false, false,
                                                       true, true);
        ASSERT_EQ (ui.getWidth(), width);

        // The box sits at design (10, 10, 20, 20), drawn scaled to the width.
        const auto scale = (float) width / 285.0f;
        const auto drawn = juce::Rectangle<float> (10.0f, 10.0f, 20.0f, 20.0f) * scale;
        // The frame is drawn 2 pixels outside the widget. At width 285 it is (8, 8, 24, 24), which
        // reduces to the box's own (10, 10, 20, 20).
        const auto frame = tour.getHighlightArea().toFloat().reduced (2.0f);
        EXPECT_NEAR (frame.getX(), drawn.getX(), 2.0f);
        EXPECT_NEAR (frame.getWidth(), drawn.getWidth(), 2.0f);

        // With the room below it, the text box sits under the frame.
        EXPECT_EQ (tour.getTextBox().getY(), (float) (tour.getHighlightArea().getBottom() + 10));
    }
}

TEST_F (VexamondEditorTest, ShiftEscapeAloneTogglesTheOverlays)
{
    open();
    const struct
    {
        juce::KeyPress key;
        bool handled;
    } cases[] = {
        {juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), true},
        {juce::KeyPress (juce::KeyPress::escapeKey), false},
        {juce::KeyPress (juce::KeyPress::escapeKey,
                         juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier, 0),
         false},
    };

    auto* widget = dynamic_cast<XmlComponentInterface*> (box());
    ASSERT_NE (widget, nullptr);

    for (const auto& c : cases)
    {
        EXPECT_EQ (editor->keyPressed (c.key), c.handled) << c.key.getTextDescription();
        // An overlay counts as shown when the widget's designer component is a child of the box.
        EXPECT_EQ (widget->getDesigner()->getParentComponent() == box(), c.handled)
            << c.key.getTextDescription();

        // A second press hides the overlays again, so the next case starts without them and a
        // stray toggle would be noticed.
        if (c.handled)
            editor->keyPressed (c.key);
    }
}

TEST_F (VexamondEditorTest, TheTourOpensByItselfWithTheFirstTwoEditorsOnly)
{
    // This edition's tour has no steps: it ends inside its start.
    for (int expected : {1, 2, 2})
    {
        open();
        // The third editor leaves the count at 2, since the tour no longer starts by itself.
        EXPECT_EQ ((int) setting ("RunTourOnOpen"), expected);
        // A tour that ended at once must not leave notices held back.
        EXPECT_FALSE (editor->getErrorMessageManager().getNoticeHold());
        ASSERT_NE (editor->getTour(), nullptr);
        EXPECT_FALSE (editor->getTour()->isVisible());
    }

    editor->getRouterProxy().dispatch ("notify/play_tour");
    EXPECT_EQ ((int) setting ("RunTourOnOpen"), 3) << "played on request it still counts";
}

TEST_F (VexamondEditorTest, ATourWithStepsHoldsNoticesUntilItEnds)
{
    addTourStepDescribingTheBox();
    auto& ui = open();
    auto& tour = *ui.getTour();
    EXPECT_TRUE (tour.isRunning());
    EXPECT_TRUE (ui.getErrorMessageManager().getNoticeHold());
    EXPECT_EQ (tour.getBounds(), ui.getLocalBounds());
    EXPECT_EQ (tour.getHighlightArea(), juce::Rectangle<int> (8, 8, 24, 24));
    // The tour is counted when it ends, not when it starts.
    EXPECT_EQ ((int) setting ("RunTourOnOpen"), 0);

    // triggerClick only posts the click, so the messages have to be dispatched before its effect
    // can be checked.
    tour.getEndButton().triggerClick();
    ovftest::dispatchPendingMessages();
    EXPECT_FALSE (ui.getErrorMessageManager().getNoticeHold());
    EXPECT_EQ ((int) setting ("RunTourOnOpen"), 1);
}

TEST_F (VexamondEditorTest, CrashReportsWaitForTheUsersAnswer)
{
    // Button 0 agrees and button 1 refuses.
    const struct
    {
        int button;
        bool allowed;
    } answers[] = {{1, false}, {0, true}};

    for (const auto& answer : answers)
    {
        // SetUp stored an answer, and so did the previous round. Without removing it the editor
        // would not ask.
        processor->getStore().getConfig().removeProperty ("send_crash_reports", nullptr);
        auto& ui = open();
        auto* question = ui.getConsentDialog();
        ASSERT_NE (question, nullptr);
        EXPECT_TRUE (question->isVisible());
        EXPECT_TRUE (question->isAlwaysOnTop());
        EXPECT_EQ (question->getParentComponent(), &ui);
        EXPECT_EQ (question->getBounds(), ui.getLocalBounds());
        EXPECT_TRUE (
            question->getTextComponent().getText().getText().startsWith ("Help improve this plugin?\n\n"));
        EXPECT_TRUE (setting ("send_crash_reports").isVoid()) << "only the answer is stored";
        // Until there is an answer, permission counts as refused.
        EXPECT_FALSE (ui.getErrorMessageManager().getCrashReportPermission());

        question->getButton (answer.button)->triggerClick();
        ovftest::dispatchPendingMessages();
        EXPECT_EQ ((bool) setting ("send_crash_reports"), answer.allowed);
        EXPECT_EQ (ui.getErrorMessageManager().getCrashReportPermission(), answer.allowed);
        EXPECT_FALSE (question->isVisible());
        // The answered dialog is hidden but stays a child of the editor, so the question pointer
        // is still valid here.
        EXPECT_EQ (question->getParentComponent(), &ui);
    }

    // Answered: no question, and the answer holds.
    for (bool allowed : {false, true})
    {
        setSetting ("send_crash_reports", allowed);
        auto& ui = open();
        EXPECT_EQ (ui.getConsentDialog(), nullptr);
        EXPECT_EQ (ui.getErrorMessageManager().getCrashReportPermission(), allowed);
    }

    // Unanswered: the next editor asks again.
    processor->getStore().getConfig().removeProperty ("send_crash_reports", nullptr);
    // The second call closes the first editor unanswered. That must store nothing, or the question
    // would not come back.
    open();
    open();
    EXPECT_NE (editor->getConsentDialog(), nullptr);
}
