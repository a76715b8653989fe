#pragma once

#include <ovf_plugin/xci/XmlComponentInterface.h>

namespace ovftest
{

/** A plain widget for editor tests, registered as "test_probe": it fills its
    bounds with its colour (red unless changed). A second type,
    "test_vertical_bar", is a slider in the vertical bar style. */
class ProbeWidget : public juce::Component, public ovf::XmlComponentInterface
{
public:
    explicit ProbeWidget (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

    juce::Component* getComponent() override { return this; }
    void configure() override {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }

    juce::Colour colour {0xffff0000};
};

class VerticalBarProbe : public juce::Slider, public ovf::XmlComponentInterface
{
public:
    explicit VerticalBarProbe (const ovf::ObjConfig& config)
        : juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox),
          ovf::XmlComponentInterface (config)
    {
    }

    juce::Component* getComponent() override { return this; }
    void configure() override {}
};

} // namespace ovftest
