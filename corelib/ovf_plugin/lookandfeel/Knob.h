#pragma once

#include "SliderBase.h"

#include <memory>

namespace ovf
{

class KnobLaf;

/** How a framework knob is drawn. */
struct KnobStyle
{
    /** Extra inset of the arc box and body on each side, in pixels. */
    float bodyInset = 0.0f;
    /** Pointer thickness as a multiple of the knob's unit. */
    float pointerWidthScale = 1.2f;
    /** Thickness of the value arc as a part of its radius. */
    float arcWidth = 0.12f;
    float lightingOpacity = 0.5f;
    /** Radius of the shadow's far circle as a part of the body radius. */
    float shadowScale = 0.75f;
    /** A serrated rim instead of the plain dark one. */
    bool ridged = false;
    /** A blurred centre cap with a short needle; otherwise a full pointer line. */
    bool capStyle = true;
    /** Kept for the widget that colours the knob; not drawn. */
    juce::Colour accentColour {0xffffff00};
    juce::Colour bodyColour {0xff333333};
    juce::Colour scaleColour {0xff808080};
    bool showArc = true;
    /** With the arc shown, the body shrinks by this many arc widths. */
    float arcGapScale = 1.2f;
};

/** The framework's rotary knob: a shaded disc with a drop shadow, a scale of
    21 marks, a value arc and a pointer, drawn by a look-and-feel of its own. */
class Knob : public SliderBase
{
public:
    Knob();
    ~Knob() override;

    KnobStyle style;

    KnobLaf& getKnobLaf() noexcept { return *knobLaf; }

private:
    std::unique_ptr<KnobLaf> knobLaf;

    JUCE_DECLARE_NON_COPYABLE (Knob)
};

} // namespace ovf
