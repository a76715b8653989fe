/*
 * Drives a guided tour over a small hand-made editor and checks which step it rests on, where it
 * draws and what it leaves behind. Steps go into the processor's store first; the tour is then
 * made from a context that points at that store and at a message proxy, and started. From there
 * keys, clicks, the end button and timer ticks move it along, and the tests read back its index,
 * highlight, text box and fade level. Message counters and a property in the store's config show
 * from outside that a tour began or ended.
 */
#include "support/MessagePump.h"
#include "support/ProcessorFixture.h"

#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/wizards/PluginTour.h>

using ovftest::ProcessorFixture;

using namespace ovf;

namespace
{
/** Counts one message on the processor's router. */
struct MessageCounter : public OvfMessageHandler
{
    // The router is handed a plain pointer to this object, so a counter must die before the router
    // does. The tests keep counters as locals, which are gone before TearDown runs.
    MessageCounter (MessageRouter& routerToUse, const juce::String& name) : router (routerToUse)
    {
        router.addHandler (router.getMessageId (name), this);
    }
    ~MessageCounter() override { router.removeHandler (this); }
    void handleMessage (const Msg&) override { ++count; }

    MessageRouter& router;
    int count = 0;
};

class PluginTourTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        proxy = std::make_unique<MessageRouterProxy> (processor->getMessageRouter());
        context.messageRouter = proxy.get();
        context.store = &processor->getStore();

        editor.setSize (285, 522);
        for (auto* child : {&top, &bottom, &panel})
            editor.addAndMakeVisible (child);
        top.setBounds (20, 20, 60, 30);
        bottom.setBounds (100, 450, 60, 40);
        panel.setBounds (0, 200, 285, 100);
        // Unlike the three children above, nested is added hidden, so a reveal step has something
        // to change.
        panel.addChildComponent (nested);
        // These bounds are relative to panel: y -50 under a panel at 200 is 150 in the editor, so
        // nested spans 150 to 450 there.
        nested.setBounds (200, -50, 40, 300);
        // Steps find their widget by component ID, so these strings must match the ids passed to
        // addStep.
        top.setComponentID ("top");
        bottom.setComponentID ("bottom");
        panel.setComponentID ("panel");
        nested.setComponentID ("nested");
    }

    void TearDown() override
    {
        // The tour's context points at the proxy and the proxy was made on the processor's router,
        // so they go in that order, before the base class takes the processor down.
        tour.reset();
        proxy.reset();
        ProcessorFixture::TearDown();
    }

    // Call this before makeTour, because the tour's step list is expected to be complete before
    // start is called. The tour node is created by the first call and reused after that, so steps
    // keep the order of the calls.
    void addStep (const juce::String& action, const juce::String& id, const juce::String& heading = {},
                  const juce::String& text = {})
    {
        juce::ValueTree step ("step");
        step.setProperty ("action", action, nullptr);
        step.setProperty ("component_id", id, nullptr);
        step.setProperty ("heading", heading, nullptr);
        step.setProperty ("text", text, nullptr);
        processor->getStore()
            .getRoot()
            .getOrCreateChildWithName ("tour", nullptr)
            .appendChild (step, nullptr);
    }

    PluginTour& makeTour()
    {
        tour = std::make_unique<PluginTour> (context, editor);
        editor.addChildComponent (*tour);
        return *tour;
    }

    // A property that was never set reads as a void var, which casts to 0.
    int toursEnded() const { return (int) processor->getStore().getConfig().getProperty ("RunTourOnOpen"); }

    bool press (int keyCode) { return tour->keyPressed (juce::KeyPress (keyCode)); }

    // Calls mouseUp directly with a position at the origin, so no window or real mouse is needed.
    // Like press, it dereferences tour and needs makeTour first.
    void click()
    {
        const auto now = juce::Time::getCurrentTime();
        tour->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                         0.0f, 0.0f, 0.0f, 0.0f, tour.get(), tour.get(), now, {}, now, 1,
                                         false));
    }

    std::unique_ptr<MessageRouterProxy> proxy;
    ObjConfig context;
    juce::Component editor, top, bottom, panel, nested;
    std::unique_ptr<PluginTour> tour;
};
} // namespace

TEST_F (PluginTourTest, WithoutStepsItAnnouncesItselfEndsAtOnceAndCounts)
{
    MessageCounter started (processor->getMessageRouter(), "notify/tour_started");
    auto& plugin = makeTour();

    plugin.start();
    EXPECT_EQ (started.count, 1);
    EXPECT_FALSE (plugin.isVisible());
    EXPECT_EQ (plugin.getCurrentIndex(), -1);
    EXPECT_EQ (toursEnded(), 1);

    // The end is announced only to someone listening.
    MessageCounter ended (processor->getMessageRouter(), "notify/tour_ended");
    // The message starts the tour just as start does. With no steps it ends at once again, so the
    // started and stored counts go from 1 to 2, while the ended counter was registered after the
    // first run and sees one.
    proxy->dispatch ("notify/play_tour");
    EXPECT_EQ (started.count, 2);
    EXPECT_EQ (ended.count, 1);
    EXPECT_EQ (toursEnded(), 2);
    // addStep is not called in this test, so the node does not come from the fixture's helper.
    EXPECT_TRUE (processor->getStore().getRoot().getChildWithName ("tour").isValid());
}

TEST_F (PluginTourTest, ArrowsWalkForwardAndBackAndTheLastStepEnds)
{
    addStep ("describe", "top", "Top", "two/words");
    addStep ("full_screen_text", {}, "Welcome", "Body");
    auto& plugin = makeTour();
    plugin.start();

    ASSERT_TRUE (plugin.isRunning());
    EXPECT_EQ (plugin.getBounds(), editor.getLocalBounds());
    EXPECT_EQ (plugin.getEndButton().getButtonText(), "END TOUR");
    EXPECT_TRUE (plugin.isHighlighting());
    // The widget's bounds (20, 20, 60, 30) grown by 2 pixels on each side.
    EXPECT_EQ (plugin.getHighlightArea(), juce::Rectangle<int> (18, 18, 64, 34));
    EXPECT_EQ (plugin.getLevel(), 0.0f);
    // A slash in the step's text stands for a line break.
    EXPECT_TRUE (plugin.getContent().getText().contains ("two\nwords"));

    EXPECT_TRUE (press (juce::KeyPress::rightKey));
    EXPECT_EQ (plugin.getCurrentIndex(), 1);
    EXPECT_FALSE (plugin.isHighlighting());
    EXPECT_EQ (plugin.getLevel(), 0.95f);
    // The box is the editor's 285 by 522 less 10 pixels on each side, as this step has no widget
    // to leave free.
    EXPECT_EQ (plugin.getTextBox(), juce::Rectangle<float> (10.0f, 10.0f, 265.0f, 502.0f));

    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_EQ (plugin.getCurrentIndex(), 0);
    EXPECT_EQ (plugin.getLevel(), 0.5f) << "going back starts the frame half faded in";

    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_EQ (plugin.getCurrentIndex(), 0) << "the first step shows again";

    // An unused key is reported as unhandled. Of the two presses that follow, the first goes from
    // step 0 to 1 and the second passes the last step.
    EXPECT_FALSE (press ('x'));
    EXPECT_TRUE (press (juce::KeyPress::rightKey));
    EXPECT_TRUE (press (juce::KeyPress::rightKey));
    EXPECT_FALSE (plugin.isVisible());
    EXPECT_EQ (plugin.getCurrentIndex(), -1);
    EXPECT_EQ (toursEnded(), 1);
}

TEST_F (PluginTourTest, EndButtonEndsLikePassingTheLastStep)
{
    addStep ("describe", "top");
    addStep ("describe", "bottom");
    auto& plugin = makeTour();
    MessageCounter ended (processor->getMessageRouter(), "notify/tour_ended");
    plugin.start();

    ASSERT_TRUE (press (juce::KeyPress::rightKey));
    // triggerClick posts the click instead of running it, so nothing has ended until the pending
    // messages are dispatched.
    plugin.getEndButton().triggerClick();
    ovftest::dispatchPendingMessages();
    EXPECT_FALSE (plugin.isVisible());
    EXPECT_EQ (plugin.getCurrentIndex(), -1);
    EXPECT_EQ (ended.count, 1);
    EXPECT_EQ (toursEnded(), 1);
}

TEST_F (PluginTourTest, TheBoxGoesWhereTheWidgetLeavesRoom)
{
    // Boxes are 240 by 170 in editor coordinates. For bottom, x is 285 - 2 - 240 = 43 and the box
    // ends at 428, clear of the widget at 450. For top, it starts at 62, below the highlight's end
    // at 52. For nested, there is no room for 240 pixels to the left of x 200, so x stops at 2.
    const struct
    {
        const char* id;
        juce::Rectangle<float> box;
    } cases[] = {
        // Lower half with more than 190 pixels above: above it, kept 2 pixels
        // inside the right edge.
        {"bottom", {43.0f, 258.0f, 240.0f, 170.0f}},
        // Upper half with room below: below it.
        {"top", {18.0f, 62.0f, 240.0f, 170.0f}},
        // A tall widget in a panel, 148 pixels above it, right half: beside
        // it on the left, kept inside the editor.
        {"nested", {2.0f, 148.0f, 240.0f, 170.0f}},
    };

    for (const auto& c : cases)
        addStep ("describe", c.id);

    auto& plugin = makeTour();
    plugin.start();

    for (const auto& c : cases)
    {
        EXPECT_EQ (plugin.getTextBox(), c.box) << c.id;
        click();
    }

    EXPECT_FALSE (plugin.isVisible());
}

TEST_F (PluginTourTest, RevealAndHideStepsPassAtOnceAndAStepBackUndoesThem)
{
    addStep ("describe", "top");
    addStep ("reveal", "nested");
    addStep ("hide", "bottom");
    addStep ("unknown", "top");
    addStep ("describe", "nested");
    addStep ("reveal", "no_such_widget");
    addStep ("full_screen_text", {});
    // The error buffer is a shared singleton, and a record left by an earlier test would come back
    // as the oldest one.
    SystemErrorBuffer::getInstance()->clear();
    auto& plugin = makeTour();

    ASSERT_EQ (plugin.getSteps().size(), 6u) << "the unknown action is left out";
    ErrorRecord report;
    ASSERT_TRUE (SystemErrorBuffer::getInstance()->getOldest (report));
    EXPECT_EQ (report.message, "Tour configuration error: unknown action: unknown");
    EXPECT_EQ (report.line, "68");
    SystemErrorBuffer::getInstance()->clear();

    plugin.start();
    // The kept steps are numbered 0 to 5 without the unknown one. Leaving 0 carries out the reveal
    // at 1 and the hide at 2, then rests at 3, the next step with something to show.
    click();
    EXPECT_EQ (plugin.getCurrentIndex(), 3);
    EXPECT_TRUE (nested.isVisible());
    EXPECT_FALSE (bottom.isVisible());

    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    EXPECT_EQ (plugin.getCurrentIndex(), 0);
    EXPECT_FALSE (nested.isVisible());
    EXPECT_TRUE (bottom.isVisible());

    // Forward again after the step back: the widgets change as the first time.
    click();
    EXPECT_EQ (plugin.getCurrentIndex(), 3);
    EXPECT_TRUE (nested.isVisible());
    EXPECT_FALSE (bottom.isVisible());

    click();
    EXPECT_EQ (plugin.getCurrentIndex(), 5) << "a reveal without its widget is passed over";
}

TEST_F (PluginTourTest, TheBoxShowsOnceTheFadeHasRisen)
{
    addStep ("describe", "top");
    addStep ("describe", "bottom");
    auto& plugin = makeTour();
    plugin.start();

    // Counts from the level the tour has now, not from 0. The limit of 100 ends the loop if the
    // level never rises.
    const auto ticksUntilShown = [&plugin]
    {
        int ticks = 0;
        while (plugin.getLevel() < 0.7f && ticks < 100)
        {
            plugin.timerCallback();
            ++ticks;
        }
        return ticks;
    };

    // Six ticks from 0 here and two from 0.5 below fit an even rise of 0.117 to 0.14 per tick.
    // Nine such ticks would pass 1, so the level must stop at exactly 1.
    EXPECT_EQ (ticksUntilShown(), 6);
    for (int i = 0; i < 3; ++i)
        plugin.timerCallback();
    EXPECT_EQ (plugin.getLevel(), 1.0f);

    juce::Image image (juce::Image::ARGB, 285, 522, true);
    {
        juce::Graphics g (image);
        plugin.paintEntireComponent (g, false);
    }
    const auto box = plugin.getTextBox().toNearestInt();
    // An alpha of 204 is 80 percent of 255, so the editor still shows faintly through the box.
    EXPECT_EQ (image.getPixelAt (box.getX() + 2, box.getBottom() - 2).getAlpha(), 204);
    EXPECT_EQ (image.getPixelAt (18, 30), juce::Colour (0xffffff00)) << "the frame at full level";

    press (juce::KeyPress::rightKey);
    press (juce::KeyPress::leftKey);
    EXPECT_EQ (ticksUntilShown(), 2) << "going back";
}
