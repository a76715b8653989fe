#pragma once

#include "../XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** A small picture of a stereo setting: two circles left and right of the
    centre whose spacing follows the width and of which the delayed side's
    circle shrinks and darkens with the delay. The four values come from the
    bound attributes "width", "delay", "width_enabled" and "delay_enabled". */
class XmlStereoVisualiser : public juce::Component, public ::ovf::XmlComponentInterface
{
public:
    explicit XmlStereoVisualiser (const ObjConfig& config);
    ~XmlStereoVisualiser() override;

    juce::Component* getComponent() override { return this; }
    void configure() override {}

    void paint (juce::Graphics& g) override;

    double getWidthValue() const noexcept { return width; }
    double getDelayValue() const noexcept { return delay; }
    bool isWidthEnabled() const noexcept { return widthEnabled; }
    bool isDelayEnabled() const noexcept { return delayEnabled; }

    /** The colour of a circle at that depth: the palette's brown, darker the deeper. */
    static juce::Colour getCircleColour (double depth);

private:
    void drawCircle (juce::Graphics& g, double depth, double offset);

    double width = 0.0;
    double delay = 0.0;
    bool delayEnabled = false;
    bool widthEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlStereoVisualiser)
};

} // namespace ovf
} // namespace ovf
