/*
 * Makes one object both the framework's XML interface and the JUCE component that getComponent
 * hands out.
 */
#pragma once

#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** "OutputPanel": the caption strip of an output section. */
class OutputPanel : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit OutputPanel (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    /* Reads nothing from the definition, since paint uses fixed text and colours. */
    void configure() override {}
    void paint (juce::Graphics& g) override;

private:
    SharedEmbeddedFonts fonts;
};
