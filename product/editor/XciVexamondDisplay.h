#pragma once

#include "ValueOverlay.h"
#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** The dark panel that holds the scopes: it draws their background and
    captions and the line that names the control under the mouse. */
class XciVexamondDisplay : public ovf::XmlComponentInterface, public juce::Component
{
public:
    explicit XciVexamondDisplay (const ovf::ObjConfig& config);
    ~XciVexamondDisplay() override;

    juce::Component* getComponent() override { return this; }
    void configure() override {}

    ValueOverlay& getOverlay() noexcept { return overlay; }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    SharedEmbeddedFonts fonts;
    ValueOverlay overlay;
    juce::Image backdrop;
    float backdropScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciVexamondDisplay)
};
