#pragma once

#include "../../interthread/AutoMessageHandler.h"
#include "../XmlComponentInterface.h"
#include "PanelTab.h"

#include <memory>

namespace ovf
{

class XmlMasterPanel;

/** "panel": a framed box for other widgets with a title tab. Its looks come
    from plain attributes; its tab's on/off switch is bound to "panel_enabled".
    Inside a master panel the master decides which panel shows. */
class XmlPanel : public juce::Component, public XmlComponentInterface
{
public:
    explicit XmlPanel (const ObjConfig& config);
    ~XmlPanel() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;

    /** Inside a master panel a panel does not show itself: the master shows
        the tab its plain "current_tab" names. */
    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }

    /** A panel moved out of its master panel takes its tab back. */
    void parentHierarchyChanged() override;

    PanelTab& getTitleTab() noexcept { return titleTab; }
    XmlMasterPanel* getMasterPanel() const noexcept { return masterPanel; }
    void setMasterPanel (XmlMasterPanel* master) noexcept { masterPanel = master; }

    const juce::Image& getTextureImage() const noexcept { return textureImage; }
    int getRenderMode() const noexcept { return renderMode; }
    bool hasShadow() const noexcept { return shadower != nullptr; }

private:
    void paintSideStrip (juce::Graphics& g);
    void paintEqualizerCaption (juce::Graphics& g);

    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    XmlMasterPanel* masterPanel = nullptr;
    PanelTab titleTab;
    juce::Image textureImage;
    int textureMode = 0;
    // Made while "has_shadow" is true: a shadower cannot be given back its owner.
    std::unique_ptr<juce::DropShadower> shadower;
    bool floating = false;
    bool topLineOnly = false;
    bool containerOnly = false;
    int renderMode = 0;

    JUCE_DECLARE_NON_COPYABLE (XmlPanel)
};

} // namespace ovf
