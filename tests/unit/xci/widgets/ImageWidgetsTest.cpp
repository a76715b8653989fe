/*
 * Exercises image decoding and lookup, the image widget, the splash screen, the about window and
 * the modulation source. A bench builds widgets from a definition tree and gives them a message
 * router, so tests can act through attributes, messages or direct callbacks and then look at
 * pixels, visibility or payloads. Image tests swap in a lookup that knows a single generated
 * picture and restore the earlier one afterwards. The splash tests add a store and job queues,
 * because the day last shown is kept in the global configuration.
 */
#include "../../editor/DisplayStreamFeed.h"
#include "../../support/MessagePump.h"
#include "../../support/SettingsSandbox.h"
#include "../../support/SyntheticMouse.h"

#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_core/utils/SystemErrorBuffer.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/interthread/PluginJobQueues.h>
#include <ovf_plugin/store/PluginStore.h>
#include <ovf_plugin/xci/widgets/ImageLoading.h>
#include <ovf_plugin/xci/widgets/XciImage.h>
#include <ovf_plugin/xci/widgets/XciSplashScreen.h>
#include <ovf_plugin/xci/widgets/XmlModulationSource.h>
#include <ovf_plugin/xci/windows/XciAboutWindow.h>

#include <gtest/gtest.h>

using ovftest::paintToImage;
using ovftest::SettingsSandbox;
using ovftest::SyntheticMouse;

using namespace ovf;
using ::ovf::ovf::XciAboutWindow;
using ::ovf::ovf::XciImage;
using ::ovf::ovf::XciSplashScreen;
using ::ovf::ovf::XmlModulationSource;

namespace
{
const juce::Colour red (0xffff0000);

/** A 150 x 80 opaque red PNG under the name "red_png". */
const juce::MemoryBlock& redPng()
{
    // Encoded once and kept until the program ends, so the pointers handed out by testResources()
    // stay valid and nobody has to free them.
    static const juce::MemoryBlock png = []
    {
        juce::Image image (juce::Image::ARGB, 150, 80, true);
        image.clear (image.getBounds(), red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }();
    return png;
}

const char* testResources (const char* name, int& size)
{
    // The size is cleared before the name is checked, so a miss reports both a null pointer and
    // zero bytes.
    size = 0;

    if (juce::String (name) != "red_png")
        return nullptr;

    size = (int) redPng().getSize();
    return static_cast<const char*> (redPng().getData());
}

/** A definition built through the registry with a router, optionally a store. */
struct WidgetBench
{
    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    // The proxy refers to the router and the widgets are given the proxy, so the builder is
    // declared last: members are destroyed in reverse order, and the widgets go first.
    MessageRouter router;
    MessageRouterProxy proxy {router};
    XciBuilder builder;

    WidgetBench() { holder.setSize (400, 300); }

    ObjConfig config()
    {
        ObjConfig buildContext;
        // The configuration holds a pointer into this bench, so whatever is built from it must not
        // outlive the bench.
        buildContext.messageRouter = &proxy;
        return buildContext;
    }

    void build() { builder.buildInterface (config(), holder, definition); }

    template <typename Widget> Widget* widget (int index = 0)
    {
        // Widgets are indexed in the order the builder keeps them. A wrong type gives null, while
        // an index out of range throws.
        return dynamic_cast<Widget*> (builder.getWidgets().at ((size_t) index).get());
    }
};

struct ResourcesInstalled
{
    // Installing the test lookup returns the one it replaces, which the destructor puts back.
    // Declare this before the bench so that the lookup outlasts the widgets.
    NamedResourceLookup previous = setNamedResourceLookup (testResources);
    ~ResourcesInstalled() { setNamedResourceLookup (previous); }
};
} // namespace

TEST (ImageLoading, DecodesAnyRegisteredFormatAndRefusesTheRest)
{
    // Starting with a valid 3 x 3 image shows that a successful load replaces what was there.
    juce::Image image (juce::Image::ARGB, 3, 3, true);
    loadImageFromMemory (image, redPng().getData(), redPng().getSize());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (150, 80));
    EXPECT_EQ (image.getPixelAt (10, 10), red);

    const char junk[] = "not an image at all";
    // A failed load must leave an invalid image, not the picture decoded just before. Null data of
    // length zero is handled the same way.
    loadImageFromMemory (image, junk, sizeof (junk));
    EXPECT_FALSE (image.isValid());
    loadImageFromMemory (image, nullptr, 0);
    EXPECT_FALSE (image.isValid());
}

TEST (ImageLoading, TheProductsImagesAreFoundByName)
{
    int size = -1;
    const auto* data = findNamedResource ("LoadingOrvane_png", size);
    ASSERT_NE (data, nullptr);
    juce::Image image;
    loadImageFromMemory (image, data, (size_t) size);
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (172, 47));

    // Names must match in full, including the "_png" ending. The size still holds the byte count
    // of the hit above, so reading 0 proves that a miss resets it.
    for (const char* missing : {"", "LoadingOrvane", "no_such_png"})
    {
        EXPECT_EQ (findNamedResource (missing, size), nullptr) << missing;
        EXPECT_EQ (size, 0);
    }
}

TEST (ImageWidget, PlacesTheImageByAlignmentUnscaledOrFitted)
{
    ResourcesInstalled resources;

    struct Case
    {
        const char* align;
        int w, h;
        bool fitted;
        juce::Point<int> firstRed, transparent;
    };

    // The picture is 150 x 80. Centred in 200 x 100 it starts at (25, 10), and aligned right at x
    // = 50. In 100 x 50 it is scaled by 0.625 to 93.75 x 50, starting at x = 3.125, so pixel 4 is
    // the first fully red one. At 300 x 100 it is fitted to 187.5 x 100 and centred despite
    // "left", covering about 56 to 244. An unknown alignment draws at the top left.
    const Case cases[] = {
        {"centre", 200, 100, false, {25, 10}, {24, 10}}, {"centre", 100, 50, true, {4, 0}, {2, 25}},
        {"right", 200, 100, false, {50, 0}, {49, 0}},    {"left", 200, 100, false, {0, 0}, {150, 0}},
        {"left", 300, 100, true, {150, 50}, {10, 50}},   {"anything", 160, 90, false, {0, 0}, {155, 85}},
    };

    for (const auto& c : cases)
    {
        WidgetBench bench;
        UiDefinition node (bench.definition, "picture", "image", 0, 0, (float) c.w, (float) c.h);
        node.setAttribute ("image_name", "red_png");
        node.setAttribute ("align", c.align);
        bench.build();

        auto* image = bench.widget<XciImage>();
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (image->isFitted(), c.fitted) << c.align << " " << c.w;

        const auto painted = paintToImage (*image);
        EXPECT_EQ (painted.getPixelAt (c.firstRed.x, c.firstRed.y), red) << c.align << " " << c.w;
        EXPECT_EQ (painted.getPixelAt (c.transparent.x, c.transparent.y).getAlpha(), 0)
            << c.align << " " << c.w;
    }
}

TEST (ImageWidget, AlphaSetsTheOpacity)
{
    ResourcesInstalled resources;

    // A void value stands for leaving the attribute out, which must draw opaque. For 0.5 the exact
    // alpha is 127.5, hence the tolerance of 1.
    for (auto [alpha, expected] : {std::pair<juce::var, int> {juce::var(), 255}, {0.5, 128}, {0.0, 0}})
    {
        WidgetBench bench;
        UiDefinition node (bench.definition, "picture", "image", 0, 0, 150, 80);
        node.setAttribute ("image_name", "red_png");
        if (! alpha.isVoid())
            node.setAttribute ("alpha", alpha);
        bench.build();

        EXPECT_NEAR (paintToImage (*bench.widget<XciImage>()).getPixelAt (70, 40).getAlpha(), expected, 1);
    }
}

TEST (ImageWidget, AMissingImageIsReportedAndDrawsNothing)
{
    ResourcesInstalled resources;
    // The error buffer is a singleton shared by the whole process, so it is emptied first;
    // otherwise an older record could be the one returned by getOldest().
    auto& pending = *SystemErrorBuffer::getInstance();
    pending.clear();

    WidgetBench bench;
    UiDefinition node (bench.definition, "picture", "image", 0, 0, 100, 50);
    node.setAttribute ("image_name", "no_such_png");
    bench.build();

    ErrorRecord record;
    ASSERT_TRUE (pending.getOldest (record));
    EXPECT_EQ (record.message, "Image not found no_such_png");
    EXPECT_EQ (record.level, errorLevelError);
    // The file and line are compared as plain text, so a change to what the widget reports has to
    // be made here as well.
    EXPECT_EQ (record.file, "corelib\\ovf_plugin\\xci\\widgets\\images");
    EXPECT_EQ (record.line, "155");
    pending.clear();

    auto* image = bench.widget<XciImage>();
    EXPECT_FALSE (image->getImage().isValid());
    const auto painted = paintToImage (*image);
    EXPECT_EQ (painted.getPixelAt (50, 25).getAlpha(), 0);

    // A later configure with a good name shows it; a bad one then keeps it.
    node.setAttribute ("image_name", "red_png");
    EXPECT_TRUE (image->getImage().isValid());
    node.setAttribute ("image_name", "gone");
    EXPECT_TRUE (image->getImage().isValid());
    pending.clear();
}

namespace
{
// Builds splash screens by hand rather than through the builder, because the day number is passed
// to the constructor.
struct SplashBench : WidgetBench
{
    SettingsSandbox settings;
    // The store is constructed with a reference to one of the queues, so the queues must be
    // declared before it.
    PluginJobQueues queues;
    PluginStore pluginStore {nullptr, queues.getToAudioThread()};
    UiDefinition node {definition, "splash", "splash_screen", 0, 0, 172, 47};

    // The store's snapshots wait in the audio side's queue holding their
    // trees; running them releases them, as the processor does at teardown.
    ~SplashBench() { queues.getToAudioThread().processAll(); }

    std::unique_ptr<XciSplashScreen> make (int day)
    {
        auto buildContext = config();
        buildContext.store = &pluginStore;
        buildContext.node = node.getObjectTree();
        auto splash = std::make_unique<XciSplashScreen> (buildContext, day);
        // The splash is added hidden and then asked to show. That request is what it may refuse,
        // so isVisible() afterwards tells whether it accepted the day.
        holder.addChildComponent (*splash);
        splash->setVisible (true);
        return splash;
    }

    juce::var storedDay()
    {
        return pluginStore.getGlobalConfig().getNode().getProperty ("SPLASH_SCREEN_DATE");
    }
};
} // namespace

TEST (SplashScreen, ShowsOncePerDayNumberForAboutFiveSeconds)
{
    SplashBench bench;
    auto first = bench.make (14);
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ ((int) bench.storedDay(), 14);

    // 125 ticks in 5 seconds make 40 ms a tick. The limit is inclusive: the splash is still up
    // after tick 125 and goes on tick 126.
    for (int i = 0; i < XciSplashScreen::ticksShown; ++i)
        first->tick();
    EXPECT_TRUE (first->isVisible()) << "still up after 125 ticks (5 s)";
    first->tick();
    EXPECT_FALSE (first->isVisible());
    first.reset();

    // Same day number (of any month): stays hidden; the next day shows again.
    EXPECT_FALSE (bench.make (14)->isVisible());
    EXPECT_TRUE (bench.make (15)->isVisible());
    EXPECT_EQ ((int) bench.storedDay(), 15);
}

TEST (SplashScreen, AClickOrTheTourHidesItForGood)
{
    for (bool byClick : {true, false})
    {
        SplashBench bench;
        auto splash = bench.make (3);
        ASSERT_TRUE (splash->isVisible());

        // Both ways of dismissing the splash act synchronously, so no messages need to be
        // dispatched before checking.
        if (byClick)
            splash->mouseUp (SyntheticMouse::at (*splash, {5.0f, 5.0f}));
        else
            bench.proxy.dispatch (MessageNames::notifyTourStarted);

        EXPECT_FALSE (splash->isVisible());

        if (byClick)
        {
            EXPECT_GT (splash->getShownTodayCount(), 0);
            // After a click even an explicit request to show is turned down, since the splash
            // already counts as shown today.
            splash->setVisible (true);
            EXPECT_FALSE (splash->isVisible());
        }
    }
}

TEST (AboutWindow, OpensOnItsMessageShowsTheTextAndCloses)
{
    WidgetBench bench;
    {
        // The definition object is only a handle: its attributes live in the bench's tree, so it
        // may go out of scope before the build.
        UiDefinition about (bench.definition, "About Window", "about_window",
                            "0, 0, parent.width, parent.height");
        about.setAttribute ("text", "Made here.");
        about.setAttribute ("visible", false);
    }
    bench.build();

    auto* about = bench.widget<XciAboutWindow>();
    ASSERT_NE (about, nullptr);
    auto& holder = about->getHolder();
    EXPECT_EQ (about->getComponent(), &holder);
    EXPECT_EQ (holder.title, "About");
    EXPECT_FALSE (holder.isVisible());

    const auto lines = juce::StringArray::fromLines (about->getTextEditor().getText());
    ASSERT_EQ (lines.size(), 10);
    EXPECT_EQ (lines[0], "Made here.");
    EXPECT_EQ (lines[1], "Version: 2.0.2");
    // Joining the three lines and comparing with an empty string shows that each of them is blank.
    EXPECT_EQ (lines[2] + lines[3] + lines[4], "");
    EXPECT_EQ (lines[5], "Build information");
    EXPECT_EQ (lines[6], __DATE__);
    EXPECT_TRUE (lines[8].isNotEmpty()) << "the source tag";
    EXPECT_EQ (lines[9], "");
    EXPECT_TRUE (about->getTextEditor().isReadOnly());

    bench.proxy.dispatch (MessageNames::notifyShowAbout);
    EXPECT_TRUE (holder.isVisible());

    // The about component fills the window's content; the logos share its top.
    const int w = about->getWidth();
    EXPECT_EQ (about->getBounds(), holder.getContentBounds());
    // The text starts at y = 80, below the logos, with a margin of 10 at the sides and the bottom:
    // 80 + 10 gives the 90 taken off the height.
    EXPECT_EQ (about->getTextEditor().getBounds(),
               juce::Rectangle<int> (10, 80, w - 20, about->getHeight() - 90));
    // Each logo has half the width less 8 pixels, leaving a gap of 16. At w = 400 the first may
    // reach from 0 to 192 and the second from 208 to 400.
    const auto first = about->getLogo (0).getBoundsInParent();
    const auto second = about->getLogo (1).getBoundsInParent();
    // Drawable bounds round outwards by a pixel.
    EXPECT_NEAR (first.getX(), 0, 1);
    EXPECT_LE (first.getRight(), w / 2 - 8 + 1);
    EXPECT_NEAR (second.getRight(), w / 2 + 8 + w / 2 - 8, 1);
    EXPECT_GE (second.getX(), w / 2 + 8 - 1);
    EXPECT_LE (juce::jmax (first.getBottom(), second.getBottom()), 61);

    // triggerClick() only posts the click, so the window closes once the pending messages have
    // run.
    holder.getCloseButton().triggerClick();
    ovftest::dispatchPendingMessages();
    EXPECT_FALSE (holder.isVisible());
}

namespace
{
struct ModChanSpy : OvfMessageHandler
{
    juce::StringArray payloads;
    void handleMessage (const Msg& message) override { payloads.add (message.payload.toString()); }
};
} // namespace

TEST (ModulationSource, AnnouncesItselfAndOnlyOneSourceStaysOn)
{
    WidgetBench bench;
    UiDefinition (bench.definition, "LFO1", "mod_source", 0, 0, 40, 20);
    UiDefinition (bench.definition, "LFO2", "mod_source", 50, 0, 40, 20);
    ModChanSpy spy;
    // The spy is registered before the build, so the payloads compared at the end would also show
    // a message sent while the widgets are being created.
    bench.router.addHandler (bench.router.getMessageId (MessageNames::notifyModChan), &spy);
    bench.build();

    auto* first = bench.widget<XmlModulationSource> (0);
    auto* second = bench.widget<XmlModulationSource> (1);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getButton().sourceName, "LFO1");
    EXPECT_EQ (first->getButton().sourceColour, getModulationColour ("LFO1"));

    auto& firstButton = first->getButton();
    auto& secondButton = second->getButton();
    const auto mouse = [] (juce::Component& c) { return SyntheticMouse::at (c, {2.0f, 2.0f}); };

    // Synchronous notification sends the message within this call. The sender receives it too and
    // must recognize its own name, or it would switch itself off.
    firstButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (firstButton.getToggleState()) << "its own message keeps it on";

    second->mouseEnter (mouse (secondButton));
    EXPECT_TRUE (second->isHovered());
    EXPECT_FALSE (firstButton.getToggleState()) << "another source's hover turns it off";
    second->mouseExit (mouse (secondButton));
    EXPECT_FALSE (second->isHovered());

    second->mouseDrag (mouse (secondButton)); // no drag container: switched on, no drag
    EXPECT_TRUE (secondButton.getToggleState());
    firstButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (secondButton.getToggleState());
    firstButton.setToggleState (false, juce::sendNotificationSync);

    // Payloads are a letter and the source name: s for switched on, h for hover begun, d for hover
    // ended and c for switched off directly. A source turned off by another one sends nothing,
    // which is why no cLFO1 follows hLFO2 and no cLFO2 follows the second sLFO1.
    EXPECT_EQ (spy.payloads.joinIntoString (" "), "sLFO1 hLFO2 dLFO2 sLFO2 sLFO1 cLFO1");
    // The spy is declared after the bench and is destroyed before it, so it has to leave the
    // router while both still exist.
    bench.router.removeHandler (&spy);
}
