#pragma once

#include "LookAndFeelOV.h"

#include <deque>

namespace ovf
{

class Knob;

/** Draws an ovf::Knob. The geometry, paths and blurred shadows depend only on
    the knob's size, so they are made once per size and kept. */
class KnobLaf : public LookAndFeelOV
{
public:
    /** Shadow images kept; past this the oldest few go. */
    static constexpr int maxShadowImages = 40;
    static constexpr int shadowImagesDroppedAtOnce = 5;

    KnobLaf() = default;
    ~KnobLaf() override = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider& slider) override;

    /** Makes the next paint lay the knob out again (after a style change). */
    void invalidateGeometry() noexcept { lastWidth = lastHeight = -1; }

    int getNumShadowImages() const noexcept { return (int) shadowImages.size(); }

private:
    struct ShadowImage
    {
        int width, height;
        juce::Image image;
    };

    void computeGeometry (const Knob& knob, int x, int y, int width, int height);
    const juce::Image& getShadowImage (int width, int height);
    juce::Image renderCentreCap (const Knob& knob) const;

    Knob* knob = nullptr;
    int lastWidth = -1, lastHeight = -1;
    float size = 0.0f, unit = 0.0f, thinLine = 0.0f;
    juce::Point<float> centre;
    juce::Rectangle<float> bounds, arcBox, bodyBox;
    float bodyRadius = 0.0f;
    juce::Path shadowPath, highlightPath, ridgePath;
    juce::ColourGradient highlightGradient;
    const juce::Colour pointerColour {0xffd3d3d3};
    std::deque<ShadowImage> shadowImages;
};

} // namespace ovf
