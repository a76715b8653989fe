#pragma once

#include "../../interthread/MessageRouterProxy.h"
#include "../../lookandfeel/ModulationSourceButton.h"
#include "../XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** A modulation source's button. It tells the other sources and the
    modulation targets over "notify/modchan" when it is hovered, left, switched
    on or off (a letter followed by its name), switches itself off whenever
    another source is named there, and can be dragged onto a target. */
class XmlModulationSource : public ::ovf::XmlComponentInterface,
                            public juce::Button::Listener,
                            public juce::MouseListener,
                            public OvfMessageHandler
{
public:
    explicit XmlModulationSource (const ObjConfig& config);
    ~XmlModulationSource() override;

    juce::Component* getComponent() override { return &button; }

    /** The source is the widget's name, in that source's colour. */
    void configure() override;

    void buttonClicked (juce::Button* clicked) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void handleMessage (const Msg& message) override;

    ModulationSourceButton& getButton() noexcept { return button; }
    bool isHovered() const noexcept { return hover; }

private:
    void announce (const char* letter);

    ModulationSourceButton button {{}, {}};
    int modChanId = 0;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlModulationSource)
};

} // namespace ovf
} // namespace ovf
