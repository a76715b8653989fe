#pragma once

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** "VexamondBackground": the backdrop under the display and the panels, with
    shade bands framing the 285-pixel display and the bottom of the panels. */
class VexamondBackground : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit VexamondBackground (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    void configure() override {}
    void paint (juce::Graphics& g) override;
};
