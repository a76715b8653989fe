#include "OrvanePluginEditor.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "OrvaneProcessor.h"

#include <cmath>

namespace ovf
{

OrvanePluginEditor::OrvanePluginEditor (OrvaneProcessor& processorToUse,
                                        juce::ComponentBoundsConstrainer* constrainerToUse)
    : juce::AudioProcessorEditor (processorToUse), constrainer (constrainerToUse),
      routerProxy (processorToUse.getMessageRouter()), streamListenerManager (processorToUse.getStreamMap()),
      processor (&processorToUse), messageHandler (routerProxy)
{
    buildContext.name = "ObjConfig";
    buildContext.messageRouter = &routerProxy;
    buildContext.store = &processorToUse.getStore();
    buildContext.processor = &processorToUse;
    buildContext.configurationTargets = &processorToUse.configurationTargets;
    buildContext.streamListenerManager = &streamListenerManager;

    if (getSetting ("send_crash_reports").isVoid())
        showCrashReportConsent();

    storeDefault ("send_crash_reports", true);
    setCrashReportPermission ((bool) getSetting ("send_crash_reports"));

    addAndMakeVisible (holdingComponent);

    if (constrainer != nullptr)
    {
        resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, constrainer);
        addAndMakeVisible (*resizeCorner);
        OrvanePluginEditor::resized();
    }

    holdingComponent.setSize (getWidth(), getHeight());
    setComponentID ("main");
}

OrvanePluginEditor::~OrvanePluginEditor()
{
    // The members go in reverse order: the subscriptions first, the widgets
    // after the holding component has let go of them, the router proxy last.
}

juce::var OrvanePluginEditor::getSetting (const juce::Identifier& name) const
{
    return processor->getStore().getGlobalConfig().getNode().getProperty (name);
}

void OrvanePluginEditor::storeDefault (const juce::Identifier& name, const juce::var& value)
{
    if (getSetting (name).isVoid())
        processor->getStore().getGlobalConfig().set (name, value);
}

void OrvanePluginEditor::showCrashReportConsent()
{
    // The consent dialog is made here: "Help improve this plugin?" with "Yes"
    // and "No", always on top, its answer going to answerCrashReportConsent.
}

void OrvanePluginEditor::answerCrashReportConsent (int buttonIndex)
{
    const bool allowed = buttonIndex == 0;
    processor->getStore().getGlobalConfig().set ("send_crash_reports", allowed);
    setCrashReportPermission (allowed);
}

void OrvanePluginEditor::setCrashReportPermission (bool allowed)
{
    crashReportPermission = allowed;
}

void OrvanePluginEditor::setNoticeHold (bool hold)
{
    noticeHold = hold;
}

void OrvanePluginEditor::restoreWindowSize (int defaultWidth, int defaultHeight)
{
    // The subclass has set its size rules by now (its constrainer may be a
    // member that did not exist yet when this editor was constructed), so the
    // host's resizes can follow the same rules as the corner's from here on.
    if (constrainer != nullptr)
        setConstrainer (constrainer);

    storeDefault ("width_v2", defaultWidth);
    storeDefault ("height_v2", defaultHeight);

    int width = (int) getSetting ("width_v2");
    int height = (int) getSetting ("height_v2");

    const bool tooSmall = width < 40 || height < 40;

    if (tooSmall ||
        std::abs ((double) width / (double) height - (double) defaultWidth / (double) defaultHeight) >= 0.01)
    {
        reportSystemError (errorLevelError, "corelib\\ovf_plugin\\common\\OrvanePluginEditor", 208,
                           "Ignoring unusual saved window values. Possibly corrupt configuration file.");
        width = defaultWidth;
        height = defaultHeight;
    }

    setBounds (getX(), getY(), width, height);
}

void OrvanePluginEditor::saveWindowSize (int width, int height)
{
    auto& config = processor->getStore().getGlobalConfig();
    config.set ("width_v2", width);
    config.set ("height_v2", height);
}

void OrvanePluginEditor::buildInterface()
{
    builder.buildInterface (buildContext, holdingComponent, processor->getStore().getDefinition());

    if (&holdingComponent.getLookAndFeel() != &lookAndFeel.get())
    {
        holdingComponent.setLookAndFeel (&lookAndFeel.get());
        sendLookAndFeelChange();
        repaint();
    }

    tour.reset();
    tour = std::make_unique<PluginTour> (buildContext, *this);
    addChildComponent (*tour);
    tour->setBounds (getLocalBounds());

    storeDefault ("RunTourOnOpen", 0);

    if ((int) getSetting ("RunTourOnOpen") < 2)
    {
        setNoticeHold (true);

        if (resizeCorner != nullptr)
            resizeCorner->toFront (false);

        messageHandler.addHandler ("notify/tour_ended", [this] (const Msg&) { setNoticeHold (false); });
        tour->start();
    }
}

void OrvanePluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

bool OrvanePluginEditor::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0))
    {
        routerProxy.dispatch ("system/toggle_edit_gui");
        return true;
    }

    return false;
}

void OrvanePluginEditor::resized()
{
    if (resizeCorner != nullptr)
        resizeCorner->setBounds (getWidth() - resizeCornerSize, getHeight() - resizeCornerSize,
                                 resizeCornerSize, resizeCornerSize);

    holdingComponent.setBounds (holdingComponent.getX(), holdingComponent.getY(), getWidth(), getHeight());

    if (tour != nullptr)
        tour->setBounds (0, 0, getWidth(), getHeight());
}

} // namespace ovf
