#include "OrvanePluginEditor.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../lookandfeel/LookAndFeelOV.h"
#include "OrvaneProcessor.h"
#include "VisibleFocusTraverser.h"

#include <cmath>

namespace ovf
{

namespace
{
/** Makes the framework's look-and-feel the default of the module's windows
    before any component of the editor exists. Not done with the processor:
    the default lives in JUCE's desktop, whose creation asks the system for the
    display's scale (on Linux by starting GNOME's settings tool and waiting for
    it), and a host that only plays the plug-in need not wait for that. */
OrvaneProcessor& withSharedLookAndFeelAsDefault (OrvaneProcessor& processor)
{
    processor.keepEditorLookAndFeel().makeDefault();
    return processor;
}
} // namespace

OrvanePluginEditor::OrvanePluginEditor (OrvaneProcessor& processorToUse,
                                        juce::ComponentBoundsConstrainer* constrainerToUse)
    : juce::AudioProcessorEditor (withSharedLookAndFeelAsDefault (processorToUse)),
      constrainer (constrainerToUse), routerProxy (processorToUse.getMessageRouter()),
      errorMessageManager (holdingComponent, routerProxy),
      streamListenerManager (processorToUse.getStreamMap()), processor (&processorToUse),
      messageHandler (routerProxy)
{
    buildContext.name = "ObjConfig";
    buildContext.messageRouter = &routerProxy;
    buildContext.store = &processorToUse.getStore();
    buildContext.gestures = &processorToUse.getGestureState();
    buildContext.configurationTargets = &processorToUse.configurationTargets;
    buildContext.streamListenerManager = &streamListenerManager;

    // Nothing is sent before the user has said yes, and only the answer is
    // stored: a question left unanswered is asked again by the next editor.
    const auto consent = getSetting ("send_crash_reports");

    if (consent.isVoid())
        showCrashReportConsent();

    errorMessageManager.setCrashReportPermission (! consent.isVoid() && (bool) consent);

    addAndMakeVisible (holdingComponent);

    if (constrainer != nullptr)
    {
        resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, constrainer);
        addAndMakeVisible (*resizeCorner);
        OrvanePluginEditor::resized();
    }

    holdingComponent.setSize (getWidth(), getHeight());
    setComponentID ("main");
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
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
    juce::AttributedString text;
    text.append ("Help improve this plugin?\n\n", getStandardFont (10.0f), brightGrey);
    text.append ("Click yes to allow anonymous crash reports to be sent to OrvaneAudio if an error occurs.",
                 getStandardFont (5.0f), standardGrey);

    consentDialog = std::make_unique<GenericDialog>();
    consentDialog->addButton ("Yes", 0);
    consentDialog->addButton ("No", 0);
    consentDialog->setResultCallback ([this] (int buttonIndex) { answerCrashReportConsent (buttonIndex); });
    consentDialog->setText (text);

    // Always on top: it stays above the holding component, the resize corner and the tour.
    consentDialog->setAlwaysOnTop (true);
    addAndMakeVisible (*consentDialog);
    consentDialog->setBounds (getLocalBounds());
    consentDialog->toFront (true);
}

void OrvanePluginEditor::answerCrashReportConsent (int buttonIndex)
{
    const bool allowed = buttonIndex == 0;
    processor->getStore().getGlobalConfig().set ("send_crash_reports", allowed);
    errorMessageManager.setCrashReportPermission (allowed);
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

    // A plausible shape can still be any size: the saved size obeys the same
    // limits as a drag of the corner.
    if (constrainer != nullptr)
        constrainer->setBoundsForComponent (this, {getX(), getY(), width, height}, false, false, true, true);
    else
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
        errorMessageManager.setNoticeHold (true);

        if (resizeCorner != nullptr)
            resizeCorner->toFront (false);

        messageHandler.addHandler ("notify/tour_ended",
                                   [this] (const Msg&) { errorMessageManager.setNoticeHold (false); });
        tour->start();
    }
}

void OrvanePluginEditor::layoutContent() {}

std::unique_ptr<juce::ComponentTraverser> OrvanePluginEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<VisibleFocusTraverser>();
}

void OrvanePluginEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

bool OrvanePluginEditor::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0))
    {
        // On or off for every overlay at once: whatever a click or a key did
        // to one of them meanwhile, the key that opened them closes them all.
        guiEditing = ! guiEditing;
        routerProxy.dispatch ("system/toggle_edit_gui", guiEditing);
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
    layoutContent();

    // After the content: the tour frames widgets where they are drawn now.
    if (tour != nullptr)
        tour->setBounds (0, 0, getWidth(), getHeight());

    if (consentDialog != nullptr)
        consentDialog->setBounds (0, 0, getWidth(), getHeight());
}

} // namespace ovf
