/*
 * Fills its whole area with opaque black and turns visible when configure runs, since a JUCE
 * component starts out hidden.
 */
#pragma once

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** "vxpanel": a black box that holds other widgets. */
class VexamondPanel : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit VexamondPanel (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    void configure() override { setVisible (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff000000)); }
};
