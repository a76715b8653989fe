/*
 * Serves as widget and JUCE component in one object, so it returns itself, and it has nothing to
 * configure.
 */
#pragma once

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** "VexamondContainer": holds other widgets and draws nothing. */
class VexamondContainer : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit VexamondContainer (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    void configure() override {}
};
