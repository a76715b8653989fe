// The LFO panel on a real processor: its controls write the store values the
// engine reads, and its bar follows the output the engine reports.

#include "ProductWidgetFixture.h"

#include <audio/Vexamond.h>
#include <editor/EasyLabel.h>
#include <editor/VexamondLfoPanel.h>

#include <ovf_plugin/interthread/SystemMessages.h>

using ovftest::clickButton;
using ovftest::hasPixel;
using ovftest::ProductPanelFixture;
using ovftest::ProductWidgetFixture;

using ovftest::paintIntoImage;

namespace
{
// Tests reach the panel from two sides: store properties for its settings and controls, and
// messages from the engine for its indicator. The attribute p_lfo_sync is bound to a store
// property called sync and p_mod_dest_a to mod_dest_a, while the knobs keep their p_ names in the
// store.
class LfoPanelTest : public ProductPanelFixture<VexamondLfoPanel>
{
protected:
    void SetUp() override
    {
        ProductWidgetFixture::SetUp();
        node = &define ("LFO", "VexamondLfoPanel", 285, 145);

        node->bindAttribute ("lfo_shape", "/current/other[lfo_shape]", 0);
        node->bindAttribute ("p_mod_dest_a", "/current/other[mod_dest_a]", 0);
        node->bindAttribute ("enabled", "/current/lfo[enabled]", true);
        node->bindAttribute ("p_lfo_sync", "/current/lfo[sync]", 0.0);
        // The range of p_lfo_rate_sync given here is 0 to 1, yet the sync test finds a maximum of
        // 24 on its knob, so the panel sets that range itself.
        bindKnobs ("lfo", {
                              {"p_lfo_rate_free", 0.01, 20.0, 1.0},
                              {"p_lfo_rate_sync", 0.0, 1.0, 0.0},
                              {"p_lfo_phase", 0.0, 1.0, 0.0},
                              {"p_mod_amount_a", -1.0, 1.0, 0.3},
                          });
        lfo().setProperty ("enabled", true, nullptr);
        buildPanel (145);
        ovftest::dispatchPendingMessages(); // the knobs take store values asynchronously
    }

    juce::ValueTree lfo() { return storeNode ("lfo"); }
};
} // namespace

TEST_F (LfoPanelTest, SyncChoosesWhichRateKnobShows)
{
    // Only exactly 1 counts as synced; 0.5 behaves like 0. Both knobs are checked each time, so
    // exactly one of them shows.
    for (auto [stored, synced] : {std::pair<double, bool> {1.0, true}, {0.0, false}, {0.5, false}})
    {
        lfo().setProperty ("sync", stored, nullptr);
        EXPECT_EQ (panel->getSyncRateKnob()->isVisible(), synced) << stored;
        EXPECT_EQ (panel->getFreeRateKnob()->isVisible(), ! synced) << stored;
    }

    auto* rate = panel->getSyncRateKnob();
    EXPECT_NE (rate->getPopupValue(), nullptr);
    EXPECT_NE (panel->getFreeRateKnob()->getPopupValue(), nullptr);
    // 0 to 24 in whole steps gives 25 positions, each a named note length; position 11 reads
    // "1/4".
    EXPECT_DOUBLE_EQ (rate->getMaximum(), 24.0);
    EXPECT_DOUBLE_EQ (rate->getInterval(), 1.0);
    EXPECT_EQ (rate->getTextFromValue (11.0), "1/4");

    // The loop above left sync at 0.5, which counts as off, so this click turns it on and stores
    // 1.0.
    clickButton (*panel->getSyncButton());
    EXPECT_EQ ((double) lfo().getProperty ("sync"), 1.0);
    EXPECT_TRUE (panel->getSyncRateKnob()->isVisible());
}

TEST_F (LfoPanelTest, StoredShapeDrawsOnTheShapeButton)
{
    engineSettings().setProperty ("lfo_shape", 3, nullptr);
    EXPECT_EQ (panel->getShapeButton()->getWavetable().name, "Saw");

    // One index below the tables and one far beyond them: the button keeps the last valid shape
    // instead of falling back to the first.
    for (int ignored : {-1, 99})
    {
        engineSettings().setProperty ("lfo_shape", ignored, nullptr);
        EXPECT_EQ (panel->getShapeButton()->getWavetable().name, "Saw") << ignored;
    }

    auto* button = panel->getShapeButton();
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (255, 125, 20, 12));
    // Lines are smoothed: the shape shows as orange pixels of any coverage.
    const auto image = paintIntoImage (*button);
    // Dropping the alpha compares the colour without its coverage. Transparent pixels are skipped
    // first, and faint ones may be off by rounding, so the test asks for at least one match and
    // not for a number.
    int orange = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 0)
                orange += pixel.withAlpha (1.0f) == juce::Colour (0xfff0b664) ? 1 : 0;
    EXPECT_GT (orange, 0) << "the shape in orange";
}

TEST_F (LfoPanelTest, ShapeMenuListsEveryShapeAndWritesTheChoice)
{
    ovf::SharedLfoWavetableSet set;
    const auto menu = panel->createShapeMenu();

    int count = 0;
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
    {
        ++count;
        // Item IDs start at 1 because JUCE reports a menu closed without a choice as 0. Table
        // index is therefore ID minus 1, as the name check below uses.
        EXPECT_EQ (item.getItem().itemID, count);
        auto* component = dynamic_cast<WavetableMenuComponent*> (item.getItem().customComponent.get());
        ASSERT_NE (component, nullptr);
        EXPECT_EQ (component->getName(), set->getTable (count - 1)->name);
        EXPECT_EQ (component->getComponentID(), "WavetableMenuComponent");
    }
    EXPECT_EQ (count, set->getNumTables());

    // ID 3 stores index 2, and the button already shows that table when the call returns.
    panel->handleShapeMenuResult (3);
    EXPECT_EQ ((int) engineSettings().getProperty ("lfo_shape"), 2);
    EXPECT_EQ (panel->getShapeButton()->getWavetable().name, set->getTable (2)->name);

    panel->handleShapeMenuResult (0);
    EXPECT_EQ ((int) engineSettings().getProperty ("lfo_shape"), 2) << "no choice, no change";
}

TEST_F (LfoPanelTest, DestinationReadsAndWritesTheEngineSetting)
{
    auto* destination = panel->getDestinationButton();
    // 3 has no word of its own: the button still reports the stored number, while the text is
    // empty.
    const std::pair<int, const char*> words[] = {{0, "WIDTH"}, {1, "ROTATE"}, {2, "PAN"}, {3, ""}};
    for (auto& [value, word] : words)
    {
        engineSettings().setProperty ("mod_dest_a", value, nullptr);
        EXPECT_EQ (destination->getDestination(), value);
        EXPECT_EQ (VexamondModMatrix::getDestinationText (value), word);
    }

    // The store holds 3 after the loop above, so each choice here, 1, then 2, then 0, is a real
    // change.
    const std::pair<int, int> choices[] = {{VexamondModMatrix::rotationItem, 1},
                                           {VexamondModMatrix::panItem, 2},
                                           {VexamondModMatrix::widthItem, 0}};
    for (auto& [item, value] : choices)
    {
        destination->handleMenuResult (item);
        EXPECT_EQ ((int) engineSettings().getProperty ("mod_dest_a"), value);
    }

    // The menu order is not the stored order: PAN comes first but stores 2. The menu also says
    // ROTATION where the text for the stored value is ROTATE.
    juce::StringArray texts;
    const auto menu = destination->createMenu();
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
        texts.add (item.getItem().text);
    EXPECT_EQ (texts, juce::StringArray ({"PAN", "ROTATION", "WIDTH"}));
}

TEST_F (LfoPanelTest, IndicatorFollowsTheEnginesLfoOutput)
{
    auto& indicator = panel->getIndicator();
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (20, 104, 23, 6));

    proxy->dispatch (ovf::Msg {ovf::lfoPositionMessageId, -0.5});
    EXPECT_FLOAT_EQ (indicator.getPosition(), -0.5f);

    // Inner width 40, half 20: a bar of 10 pixels ending at the centre (x 22).
    indicator.setSize (44, 6);
    const auto image = paintIntoImage (indicator);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xff1a1a1au);
    // The bar runs from 22 - 10 = 12 to 21. These are its first and last pixels; the loop below
    // takes the neighbours on each side, 11 and 22, and 30 on the positive half.
    for (int x : {12, 21})
        EXPECT_EQ (image.getPixelAt (x, 3).getARGB(), 0xfff0b664u) << x;
    for (int x : {11, 22, 30})
        EXPECT_NE (image.getPixelAt (x, 3).getARGB(), 0xfff0b664u) << x;

    // The engine's own report arrives through the processor's routers.
    auto* engine = dynamic_cast<Vexamond*> (processor->getEngine());
    ASSERT_NE (engine, nullptr);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    block.clear();
    // Moves the bar off its earlier -0.5, so that a report has to arrive to set it.
    indicator.setPosition (0.75f);
    processor->processBlock (block, midi);
    // Taken after the block and before the wait. No further block runs, so the engine's output
    // stays the same until the last comparison.
    const auto reported = (float) engine->getLfo().getOutput();
    ovftest::pumpMessagesUntil ([&] { return indicator.getPosition() == reported; }, 5000);
    EXPECT_FLOAT_EQ (indicator.getPosition(), (float) engine->getLfo().getOutput());
}

TEST_F (LfoPanelTest, PhaseText)
{
    // The percentage is cut off, not rounded: 0.257 is 25.7 and gives 25%. -0.009 is cut to 0 and
    // shows no minus sign.
    const std::pair<double, const char*> cases[] = {
        {0.257, "25%"}, {-0.009, "0%"}, {1.0, "100%"}, {-0.5, "-50%"}};
    for (auto& [value, text] : cases)
        EXPECT_EQ (VexamondLfoPanel::PhaseAdjuster::phaseText (value), text) << value;

    auto* phase = panel->getPhaseKnob();
    phase->setValue (0.25, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) lfo().getProperty ("p_lfo_phase"), 0.25);
    EXPECT_TRUE (hasPixel (paintIntoImage (*phase), {0, 0, 24, 12}, 0xfff0b664u));
}

TEST_F (LfoPanelTest, AmountKnobReturnsToZeroAndIsCentred)
{
    auto* amount = panel->getAmountKnob();
    // The starting value given in SetUp, present here because SetUp dispatched the pending
    // messages.
    EXPECT_DOUBLE_EQ (amount->getValue(), 0.3);
    EXPECT_TRUE (amount->midpointMode);
    // A double click goes to 0, the middle of the range, and not to the starting value of 0.3.
    EXPECT_DOUBLE_EQ (amount->getDoubleClickReturnValue(), 0.0);

    amount->setValue (-0.6, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) lfo().getProperty ("p_mod_amount_a"), -0.6);

    struct Caption
    {
        juce::Component* control;
        const char* text;
    };
    // The two rate knobs share a caption, as only one of them shows at a time.
    const Caption captions[] = {{amount, "AMOUNT"},
                                {panel->getSyncRateKnob(), "SPEED"},
                                {panel->getFreeRateKnob(), "SPEED"},
                                {panel->getPhaseKnob(), "PHASE"},
                                {panel->getDestinationButton(), "DEST"},
                                {panel->getShapeButton(), "SHAPE"}};
    for (auto& c : captions)
    {
        auto* label =
            dynamic_cast<EasyLabel*> (c.control->getProperties()[EasyLabel::propertyName].getObject());
        ASSERT_NE (label, nullptr) << c.text;
        EXPECT_EQ (label->getText(), c.text);
    }
}

TEST_F (LfoPanelTest, EnabledDimsChildrenAndPaintShowsTextureAndLines)
{
    // Held as a var because the cases mix bools and a number. 0.5 dims although it would convert
    // to true, so the panel does not simply test for non-zero.
    for (auto [stored, alpha] : {std::pair<juce::var, float> {false, 0.5f}, {0.5, 0.5f}, {true, 1.0f}})
    {
        lfo().setProperty ("enabled", stored, nullptr);
        for (auto* child : panel->getChildren())
            EXPECT_NEAR (child->getAlpha(), alpha, 0.01f) << stored.toString();
    }

    const auto image = paintIntoImage (*panel);
    EXPECT_EQ (image.getPixelAt (10, 20).getARGB(), 0xffd0d0d0u);
    EXPECT_EQ (image.getPixelAt (10, 120).getARGB(), 0xffd0d0d0u);
    const auto textured = image.getPixelAt (270, 5);
    // 51 and 77 are about 20 and 30 percent of 255, so the texture has to be there but stay
    // translucent.
    EXPECT_GE (textured.getAlpha(), 51);
    EXPECT_LE (textured.getAlpha(), 77);
}

TEST_F (LfoPanelTest, ConfiguredAgainKeepsOneSetOfControls)
{
    // Counted before the change, so the test holds whatever the number of controls is; a second
    // set would raise it.
    const int children = panel->getNumChildComponents();
    node->setAttribute ("tooltip", "again");
    EXPECT_EQ (panel->getNumChildComponents(), children);

    // The destination and sync are changed after the reconfiguration to show that the new controls
    // are bound and not just present.
    engineSettings().setProperty ("mod_dest_a", 2, nullptr);
    EXPECT_EQ (panel->getDestinationButton()->getDestination(), 2);
    lfo().setProperty ("sync", 1.0, nullptr);
    EXPECT_TRUE (panel->getSyncRateKnob()->isVisible());
}

TEST_F (LfoPanelTest, WithoutSyncBindingOnlyTheFreeRateKnobShows)
{
    // A second panel under its own name with no bindings at all, so nothing from the store can
    // pick a rate knob and the unsynced one is the start state.
    auto* unbound = build<VexamondLfoPanel> (define ("Bare LFO", "VexamondLfoPanel", 285, 145));
    ASSERT_NE (unbound, nullptr);
    EXPECT_TRUE (unbound->getFreeRateKnob()->isVisible());
    EXPECT_FALSE (unbound->getSyncRateKnob()->isVisible());
}
