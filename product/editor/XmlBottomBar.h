#pragma once

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** The strip across the bottom of the product's editor, showing the word mark. */
class XmlBottomBar : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit XmlBottomBar (const ovf::ObjConfig& config);

    juce::Component* getComponent() override { return this; }
    void configure() override {}

    void paint (juce::Graphics& g) override;
};
