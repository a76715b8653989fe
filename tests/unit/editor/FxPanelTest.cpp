// The FX panel on a real processor: the effect choice and the page controls
// write the store values the engine reads.

#include "ProductWidgetFixture.h"

#include <editor/EasyLabel.h>
#include <editor/VexamondFxPanel.h>

#include <ovf_plugin/store/StoreValue.h>

using ovftest::clickButton;
using ovftest::hasPixel;
using ovftest::ProductPanelFixture;
using ovftest::ProductWidgetFixture;

using ovftest::paintIntoImage;

namespace
{
// Each test gets a fresh panel built from a definition node made in SetUp. Tests drive the panel
// by writing store properties and check its own writes by reading them back, so a property name
// used in a test has to match a path bound here.
class FxPanelTest : public ProductPanelFixture<VexamondFxPanel>
{
protected:
    void SetUp() override
    {
        ProductWidgetFixture::SetUp();
        node = &define ("FX", "VexamondFxPanel", 285, 300);

        // Where the engine reads its settings.
        node->bindAttribute ("fx_selection", "/current/other[fxselection]", 0);
        // The path names a second "other" node inside the first, which is why the swap test reads
        // storeNode ("other/other") and not engineSettings().
        node->bindAttribute ("shift_lrswap", "/current/other/other[shift_lrswap]", false);
        node->bindAttribute ("p_fx_enable", "/current/fx[enable]", 1.0);
        // Each row is a name, a minimum, a maximum and a starting value. KnobSettings relies on
        // the 0 to 8 range of p_shift_tightness and the -40 to 40 range of p_delay_amount, so its
        // expectations change with them.
        bindKnobs ("fx", {
                             {"p_fx_mix", 0.0, 1.0, 0.5},
                             {"p_shift_amount", 0.0, 1.0, 0.2},
                             {"p_shift_tightness", 0.0, 8.0, 4.0},
                             {"p_delay_amount", -40.0, 40.0, 0.0},
                             {"p_dimexp_size", 0.0, 1.0, 0.5},
                             {"p_split_adjust", -1.0, 1.0, 0.0},
                         });
        // Stored as exactly 1.0 so that tests start with undimmed children; 0.0 and 0.5 both dim
        // them.
        fx().setProperty ("enable", 1.0, nullptr);
        node->bindAttribute ("p_dimexp_lpf", "/current/fx[p_dimexp_lpf]", 0.0);
        // Comes last because the panel takes its first store values while it is built, so the
        // bindings have to be on the node by then.
        buildPanel (300);
    }

    // A ValueTree is a handle to shared data, so setting a property on the returned copy changes
    // the store itself and notifies its listeners.
    juce::ValueTree fx() { return storeNode ("fx"); }

    // Reads each page's own visibility flag, which JUCE keeps even for a component that is not on
    // a window. One entry per page lets a test check in one comparison that the others are hidden.
    std::vector<bool> visiblePages() const
    {
        std::vector<bool> visible;
        for (int i = 0; i < 4; ++i)
            visible.push_back (panel->getPage (i)->isVisible());
        return visible;
    }

    // Looks at direct children only, and the first name match decides. The result is null both
    // when no child has the name and when the child that has it is no slider.
    juce::Slider* knobNamed (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
            if (child->getName() == name)
                return dynamic_cast<juce::Slider*> (child);
        return nullptr;
    }
};
} // namespace

TEST_F (FxPanelTest, PagesHoldTheirControls)
{
    // A null toggleText means the page must have no toggle at all.
    struct PageCase
    {
        const char* id;
        std::vector<const char*> knobs;
        const char* toggleText;
    };
    const PageCase pages[] = {{"DETUNE", {"Detune", "Timing"}, "R-L"},
                              {"DELAY", {"Delay Time"}, nullptr},
                              {"EXPANDER", {"Size"}, "WARM"},
                              {"SPLIT", {"Split Tune"}, nullptr}};

    for (int i = 0; i < 4; ++i)
    {
        auto* page = panel->getPage (i);
        EXPECT_EQ (page->getComponentID(), pages[i].id);
        EXPECT_EQ (page->getBounds(), panel->getLocalBounds());
        for (auto* name : pages[i].knobs)
            EXPECT_NE (knobNamed (*page, name), nullptr) << pages[i].id << " " << name;
        // Comparing presence first makes a missing or surplus toggle fail here, since the block
        // below is skipped when there is none.
        EXPECT_EQ (page->getToggle() != nullptr, pages[i].toggleText != nullptr) << pages[i].id;
        if (auto* toggle = page->getToggle())
        {
            EXPECT_EQ (toggle->getButtonText(), pages[i].toggleText);
            EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (50, 120, 43, 27));
        }
    }

    EXPECT_EQ (panel->getMixKnob()->getBounds(), juce::Rectangle<int> (115, 65, 90, 90));
    EXPECT_EQ (panel->getSelector().getBounds(), juce::Rectangle<int> (20, 15, 255, 26));
    // Four buttons of 63 cover 252 of the selector's 255 pixels, which leaves 3 at the right edge
    // outside every button.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel->getSelector().getButton (i)->getBounds(), juce::Rectangle<int> (i * 63, 0, 63, 26));
    EXPECT_FALSE (panel->getSelector().getWantsKeyboardFocus());
}

TEST_F (FxPanelTest, StoredSelectionShowsPageLightsDotAndCaptions)
{
    EXPECT_EQ (panel->getCaption(), "DETUNE") << "the first store value arrived at build";

    // ValueTree listeners run inside setProperty, so the panel has already followed when the next
    // line looks at it.
    engineSettings().setProperty ("fxselection", 2, nullptr);
    EXPECT_EQ (visiblePages(), (std::vector<bool> {false, false, true, false}));
    EXPECT_EQ (panel->getSelector().getSelectedIndex(), 2);
    EXPECT_EQ (panel->getCaption(), "REFLECT");

    // The button is painted by itself, so the coordinates are its own: x 31 is the middle of its
    // 63 pixels.
    const auto selector = paintIntoImage (*panel->getSelector().getButton (2));
    EXPECT_EQ (selector.getPixelAt (31, 20).getARGB(), 0xffffffffu) << "the lit dot";
    EXPECT_EQ (paintIntoImage (*panel->getSelector().getButton (0)).getPixelAt (31, 20).getARGB(),
               0xff000000u);

    // 5 belongs to no page. All pages hide and the caption empties, while the selector keeps the
    // last index it could show.
    engineSettings().setProperty ("fxselection", 5, nullptr);
    EXPECT_EQ (visiblePages(), (std::vector<bool> (4, false)));
    EXPECT_EQ (panel->getSelector().getSelectedIndex(), 2) << "the dot stays";
    EXPECT_EQ (panel->getCaption(), "");
}

TEST_F (FxPanelTest, ClickedEffectReachesTheEngineSettings)
{
    // The stored selection starts at 0, so beginning with 1 makes every click a real change. The
    // last value, 3, is the one the engine check below expects.
    for (int value : {1, 0, 3})
    {
        clickButton (*panel->getSelector().getButton (value));
        EXPECT_EQ ((int) engineSettings().getProperty ("fxselection"), value);
        EXPECT_TRUE (panel->getPage (value)->isVisible());
        EXPECT_EQ (panel->getCaption(), VexamondFxPanel::getEffectName (value)) << "the store's answer";
    }

    // The engine reads it from its mirror of the store.
    processor->getStore().getAudioThreadMirror().postSnapshot();
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;
    block.clear();
    processor->processBlock (block, midi);
    // Built on the mirror's root and not the store's, so it proves the value crossed to the audio
    // side. It is read after a block has run on the posted snapshot.
    ovf::StoreValue<int> engineView (StorePath (processor->getStore().getAudioThreadMirror().getMirrorRoot(),
                                                "/current/other[fxselection]"));
    EXPECT_EQ (engineView.get(), 3);
}

TEST_F (FxPanelTest, PageControlsWriteTheirValues)
{
    auto* swap = panel->getPage (0)->getToggle();
    clickButton (*swap);
    EXPECT_TRUE ((bool) storeNode ("other/other").getProperty ("shift_lrswap"));

    auto* size = knobNamed (*panel->getPage (2), "Size");
    // The synchronous notification reaches the listeners before setValue returns, so the store can
    // be read at once.
    size->setValue (0.75, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) fx().getProperty ("p_dimexp_size"), 0.75);

    fx().setProperty ("p_fx_mix", 0.25, nullptr);
    // Store values reach a knob through the message loop, so this direction has to wait. 0.25 is
    // exact in binary, which makes the equality test reliable, and a timeout shows up as a failure
    // on the next line.
    ovftest::pumpMessagesUntil ([&] { return panel->getMixKnob()->getValue() == 0.25; }, 5000);
    EXPECT_DOUBLE_EQ (panel->getMixKnob()->getValue(), 0.25);
}

TEST_F (FxPanelTest, KnobSettings)
{
    auto* timing = dynamic_cast<VexamondFxPanel::Knob*> (knobNamed (*panel->getPage (0), "Timing"));
    ASSERT_NE (timing, nullptr);
    timing->setValue (2.4, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (timing->getValue(), 2.0) << "whole steps";
    EXPECT_TRUE (timing->getTextFromValue (2.0).startsWith ("25")) << "a quarter of the range, in percent";
    EXPECT_TRUE (timing->getTextFromValue (2.0).endsWith ("%"));
    EXPECT_EQ (timing->position, (int) ovf::LabelledComponent::above);

    auto* delay = dynamic_cast<VexamondFxPanel::Knob*> (knobNamed (*panel->getPage (1), "Delay Time"));
    ASSERT_NE (delay, nullptr);
    // Zero lies halfway between -40 and 40, so the knob works outwards from its middle, and both
    // end labels give the distance without a sign.
    EXPECT_TRUE (delay->midpointMode);
    EXPECT_EQ (delay->leftLabel, "40ms");
    EXPECT_EQ (delay->rightLabel, "40ms");
    EXPECT_EQ (delay->midPointLabel, "0ms");
    EXPECT_EQ (delay->units, "ms");

    struct Caption
    {
        juce::Component* control;
        const char* text;
    };
    const Caption captions[] = {{panel->getMixKnob(), "MIX"},
                                {knobNamed (*panel->getPage (0), "Detune"), "DETUNE"},
                                {delay, "DELAY"},
                                {knobNamed (*panel->getPage (3), "Split Tune"), "FOCUS"}};
    for (auto& c : captions)
    {
        // The control carries its label as an object in its property set. A property that is not
        // there gives a void var, whose object is null, so the assertion below reports it.
        auto* label =
            dynamic_cast<EasyLabel*> (c.control->getProperties()[EasyLabel::propertyName].getObject());
        ASSERT_NE (label, nullptr) << c.text;
        EXPECT_EQ (label->getText(), c.text);
    }
}

TEST_F (FxPanelTest, EnableDimsEveryChildUnlessExactlyOne)
{
    // 0.0 also gives half alpha, so the stored number is a switch and not an opacity. JUCE keeps
    // alpha in 8 bits, where 0.5 comes back as roughly 0.498 or 0.502, hence the tolerance. Ending
    // on 1.0 shows that the dimming is undone.
    for (auto [stored, alpha] : {std::pair<double, float> {0.5, 0.5f}, {0.0, 0.5f}, {1.0, 1.0f}})
    {
        fx().setProperty ("enable", stored, nullptr);
        for (auto* child : panel->getChildren())
            EXPECT_NEAR (child->getAlpha(), alpha, 0.01f) << stored;
    }
}

TEST_F (FxPanelTest, PaintsCaptionAndLines)
{
    const auto image = paintIntoImage (*panel);
    EXPECT_EQ (image.getPixelAt (100, 299).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (15, 50).getARGB(), 0xffd0d0d0u);
    EXPECT_EQ (image.getPixelAt (15, 200).getARGB(), 0xffd0d0d0u);
    EXPECT_TRUE (hasPixel (image, {17, 90, 58, 20}, 0xffd0d0d0u)) << "the caption";
}

TEST_F (FxPanelTest, ConfiguredAgainReplacesItsControls)
{
    node->setAttribute ("tooltip", "again");
    // Changing an attribute configures the panel again. The page knobs are children of their
    // pages, so the mix knob is the only slider counted here, and a leftover from the first
    // configuration would make the count 2.
    int knobs = 0;
    for (auto* child : panel->getChildren())
        knobs += dynamic_cast<juce::Slider*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (knobs, 1) << "one mix knob";

    engineSettings().setProperty ("fxselection", 1, nullptr);
    EXPECT_TRUE (panel->getPage (1)->isVisible());
}
