#pragma once

#include "../interthread/AudioStreamListenerManager.h"
#include "../interthread/AutoMessageHandler.h"
#include "../interthread/MessageRouterProxy.h"
#include "../lookandfeel/GenericDialog.h"
#include "../lookandfeel/LookAndFeelOV.h"
#include "../wizards/PluginTour.h"
#include "../xci/ObjConfig.h"
#include "../xci/XciBuilder.h"
#include "ErrorMessageManager.h"
#include "KeyboardFocusMark.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <ovf_core/utils/AlignedTimer.h>

#include <memory>

namespace ovf
{

class OrvaneProcessor;

/** The parent of every top-level widget; carries the shared look-and-feel and
    the product editor's scale. */
class HoldingComponent : public juce::Component
{
};

/** The framework's editor window: everything an editor needs besides the
    widgets. A product editor sets its size rules, restores the saved size and
    then builds the interface from the store's definition. Shift+Escape
    switches the GUI-editing overlays on and off. Message thread only. */
class OrvanePluginEditor : public juce::AudioProcessorEditor, public juce::DragAndDropContainer
{
public:
    /** The constrainer, when given, drives the resize corner and host resizes;
        it must outlive the editor. */
    OrvanePluginEditor (OrvaneProcessor& processor, juce::ComponentBoundsConstrainer* constrainer);
    ~OrvanePluginEditor() override;

    /** Takes the saved size when it is plausible for the default's shape,
        else the default (with one report); either way within the
        constrainer's limits. */
    void restoreWindowSize (int defaultWidth, int defaultHeight);

    /** Builds the widgets once and may start the guided tour. */
    void buildInterface();

    void saveWindowSize (int width, int height);

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    /** Places the resize corner and the holding component, lets the subclass
        lay out its content, then covers the editor with the overlays. */
    void resized() override;
    /** Tab, Shift+Tab and clicks on controls that take no focus move the
        focus only between controls the user can see, and never out of the editor. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    HoldingComponent& getHoldingComponent() noexcept { return holdingComponent; }
    const ObjConfig& getBuildContext() const noexcept { return buildContext; }
    XciBuilder& getBuilder() noexcept { return builder; }
    PluginTour* getTour() const noexcept { return tour.get(); }
    juce::ResizableCornerComponent* getResizeCorner() const noexcept { return resizeCorner.get(); }
    MessageRouterProxy& getRouterProxy() noexcept { return routerProxy; }

    ErrorMessageManager& getErrorMessageManager() noexcept { return errorMessageManager; }
    KeyboardFocusMark& getKeyboardFocusMark() noexcept { return focusMark; }

    /** Whether Shift+Escape last switched the GUI-editing overlays on. */
    bool isGuiEditing() const noexcept { return guiEditing; }

    /** The crash-report question, shown while the user has not answered it. */
    GenericDialog* getConsentDialog() const noexcept { return consentDialog.get(); }

protected:
    /** Runs on every size change once the holding component has the editor's
        size and before the overlays are placed, so that they find the widgets
        where they are drawn. */
    virtual void layoutContent();

private:
    /** Sets the setting when it is absent or void. */
    void storeDefault (const juce::Identifier& name, const juce::var& value);
    juce::var getSetting (const juce::Identifier& name) const;

    void showCrashReportConsent();
    void answerCrashReportConsent (int buttonIndex);

    juce::ComponentBoundsConstrainer* constrainer;
    MessageRouterProxy routerProxy;
    XciBuilder builder;
    HoldingComponent holdingComponent;
    ErrorMessageManager errorMessageManager;
    AudioStreamListenerManager streamListenerManager;
    ObjConfig buildContext;
    OrvaneProcessor* processor;
    SharedLookAndFeel lookAndFeel;
    // With the editors and not the look-and-feel, which every instance holds:
    // a tooltip window makes JUCE's desktop, whose creation asks the system for
    // the display's scale (on Linux by starting GNOME's settings tool and
    // waiting for it), and a host that only plays the plug-in need not wait.
    juce::SharedResourcePointer<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<GenericDialog> consentDialog;
    std::unique_ptr<PluginTour> tour;
    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;
    int resizeCornerSize = 16;
    bool guiEditing = false;
    AutoMessageHandler<MessageRouterProxy> messageHandler;
    KeyboardFocusMark focusMark {*this};
    // The displays' timers run in the window's refreshes while it is open,
    // so that what they repaint goes out in the same pass and the message
    // thread wakes for both at once.
    AlignedTimer::DisplayRefresh displayRefresh;
    juce::VBlankAttachment refreshAttachment {this, [this] { displayRefresh.refreshed(); }};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvanePluginEditor)
};

} // namespace ovf
