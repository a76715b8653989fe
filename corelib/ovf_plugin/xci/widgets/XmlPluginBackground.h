#pragma once

#include "../XmlComponentInterface.h"

namespace ovf
{

/** "plugin_background": a full-window backdrop, a dark vertical gradient with
    shaded edges and two thin lines. */
class XmlPluginBackground : public juce::Component, public XmlComponentInterface
{
public:
    explicit XmlPluginBackground (const ObjConfig& config) : XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    void configure() override {}
    void paint (juce::Graphics& g) override;
};

} // namespace ovf
