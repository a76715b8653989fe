/*
 * Paints a rotary knob as a stack of filled shapes, from the shadow up to the captions. The knob
 * installs itself as its own look-and-feel, so the slider's painting comes back to
 * drawRotarySlider(), which derives every size from the largest square that fits the given area.
 * The helpers before it turn angles into points, shade the cap colour and fill discs and the
 * toothed ring. The setters store captions or colour and ask for a repaint; nothing is cached
 * between paints.
 */
#include "VexamondKnob.h"

#include <cmath>

namespace
{
// Angles are in radians, clockwise from the top, as JUCE's rotary angles are. With y growing
// downwards, radius 10 at angle 0 gives a point 10 above the centre, and a quarter turn one 10 to
// its right.
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
}

/** Each channel times two thirds, truncated; alpha kept. */
juce::Colour darkShade (juce::Colour c)
{
    // A channel of 128 becomes 85 (85.33 truncated).
    return juce::Colour ((juce::uint8) (int) ((float) c.getRed() * 0.6666667f),
                         (juce::uint8) (int) ((float) c.getGreen() * 0.6666667f),
                         (juce::uint8) (int) ((float) c.getBlue() * 0.6666667f), c.getAlpha());
}

/** Each channel two thirds of the way to white, truncated; alpha kept. */
juce::Colour lightTint (juce::Colour c)
{
    // Shrinks the distance to 255 to a third: 128 is 127 away, keeps 42.33 of that and ends at
    // 212.
    const auto tint = [] (juce::uint8 v)
    { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * 0.33333334f); };
    return juce::Colour (tint (c.getRed()), tint (c.getGreen()), tint (c.getBlue()), c.getAlpha());
}

void fillVertically (juce::Graphics& g, juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
{
    // Equal colours need no gradient, so a plain colour does.
    if (top == bottom)
        g.setColour (top);
    else
        g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
}

/** A disc inset to scale k of the rectangle, optionally over a soft shadow below it. */
void drawDisc (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom, float k,
               bool withShadow)
{
    // The inset per side comes from the width alone and is used for the height too, so k is an
    // exact scale for square areas. Width 60 with k 0.75 gives 7.5 per side and a disc 45 wide.
    const float e = (1.0f - k) * r.getWidth() * 0.5f;
    const juce::Rectangle<float> ellipse (r.getX() + e, r.getY() + e,
                                          juce::jmax (r.getWidth() - 2.0f * e, 0.0f),
                                          juce::jmax (r.getHeight() - 2.0f * e, 0.0f));

    if (withShadow)
    {
        // Dropped by 30% of the disc's height and faded radially to nothing at its rim. It is
        // filled before the disc, which has to lie on top.
        const auto shadow = ellipse.translated (0.0f, 0.3f * ellipse.getHeight());
        const auto centre = shadow.getCentre();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xe6000000), centre, juce::Colour (0x00000000),
                                                 {shadow.getRight(), centre.y}, true));
        g.fillEllipse (shadow);
    }

    fillVertically (g, top, bottom, ellipse);
    g.fillEllipse (ellipse);
}

/** A ring of 14 teeth, turned by the angle. */
void drawKnurledRing (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom,
                      float angle)
{
    const float d = r.getWidth() * 0.020547956f;
    const juce::Rectangle<float> box (r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f),
                                      juce::jmax (r.getHeight() - 2.0f * d, 0.0f));
    const float outer = box.getWidth() * 0.5f, inner = 0.95f * outer;
    const auto centre = box.getCentre();
    // A tenth of the tooth pitch, which is a full turn divided by 14. In these units a tooth falls
    // from the outer radius at 0 to the inner at 1, stays low until 6.5, rises by 7.5 and runs
    // along the top to 10, where the next begins.
    const float u = 0.04487990f;

    juce::Path teeth;

    for (int i = 0; i < 14; ++i)
    {
        const float b = angle + (float) i * 0.44879898f;

        if (i == 0)
            teeth.startNewSubPath (onCircle (centre, outer, b));
        else
            teeth.lineTo (onCircle (centre, outer, b));

        teeth.lineTo (onCircle (centre, inner, b + u));
        teeth.lineTo (onCircle (centre, inner, b + 0.29171932f));
        teeth.lineTo (onCircle (centre, outer, b + 0.33659923f));
    }

    // Closing draws the top edge between the last tooth and the first.
    teeth.closeSubPath();
    // The gradient follows the box, not the angle, so the light stays put while the teeth turn.
    fillVertically (g, top, bottom, box);
    g.fillPath (teeth);
}
} // namespace

VexamondKnob::VexamondKnob()
{
    setLookAndFeel (this);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

VexamondKnob::~VexamondKnob()
{
    // The look-and-feel part goes before the component part: detach first.
    setLookAndFeel (nullptr);
}

void VexamondKnob::setLabels (const juce::String& left, const juce::String& right, const juce::String& mid)
{
    leftLabel = left;
    rightLabel = right;
    midPointLabel = mid;
    repaint();
}

void VexamondKnob::setKnobColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void VexamondKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                     float startAngle, float endAngle, juce::Slider&)
{
    // Centres the square and keeps a 13 pixel margin on each side for the captions. An 80 by 80
    // area gives v = 54 and a body 32.4 wide; below 26 pixels v stays at 0.
    const float side = (float) juce::jmin (width, height);
    const float left = (float) x + ((float) width - side) * 0.5f + 13.0f;
    const float top = (float) y + ((float) height - side) * 0.5f + 13.0f;
    const float v = juce::jmax (side - 26.0f, 0.0f);
    const juce::Point<float> centre (left + v * 0.5f, top + v * 0.5f);
    const float angle = startAngle + sliderPos * (endAngle - startAngle);

    const juce::Rectangle<float> body (left + 0.2f * v, top + 0.2f * v, 0.6f * v, 0.6f * v);

    drawDisc (g, body, juce::Colour (0x20121212), juce::Colour (0x20121212), 1.0f, true);
    drawKnurledRing (g, body, juce::Colour (0xffd2d2d2), juce::Colour (0xff505050), angle);
    drawDisc (g, body, lightTint (colour), darkShade (colour), 0.8219178f, false);
    drawDisc (g, body, colour, colour, 0.739726f, false);

    // An even number of ticks, so that one sits at the top of a centred knob.
    const int n = juce::roundToInt (v / 3.0f);
    const int count = 2 * (n / 2);
    g.setColour (juce::Colour (0x80ffffff));

    // Both ends get a tick, so there are count + 1 of them: v = 54 gives 18 steps and 19 ticks. A
    // count of 0 is stopped before it can divide. As count is twice n / 2, the tick at n / 2 is
    // the middle one, thickened in midpoint mode.
    for (int i = 0; count > 0 && i <= count; ++i)
    {
        const float tickAngle = startAngle + (float) i * (endAngle - startAngle) / (float) count;
        const float thickness = (midpointMode && i == n / 2) ? 3.0f : 1.0f;
        g.drawLine ({onCircle (centre, 0.43f * v, tickAngle), onCircle (centre, 0.38f * v, tickAngle)},
                    thickness);
    }

    juce::Path pointer;
    pointer.startNewSubPath (onCircle (centre, 1.0f, angle));
    pointer.lineTo (onCircle (centre, 0.21f * v, angle));
    g.setColour (juce::Colours::white);
    g.strokePath (pointer,
                  juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::square));

    // Just outside the ticks, which end at 0.43 v. The end captions grow away from the arc, the
    // left one to the left and the right one to the right.
    const float captionRadius = 0.45f * v;
    const auto start = onCircle (centre, captionRadius, startAngle);
    const auto end = onCircle (centre, captionRadius, endAngle);
    g.setColour (juce::Colour (0x80ffffff));
    g.setFont (juce::Font (fonts->regular).withHeight (11.0f));

    if (leftLabel.isNotEmpty())
        g.drawText (leftLabel, juce::Rectangle<float> (start.x - 40.0f, start.y, 40.0f, 12.0f),
                    juce::Justification::right, true);

    if (rightLabel.isNotEmpty())
        g.drawText (rightLabel, juce::Rectangle<float> (end.x, end.y, 40.0f, 12.0f),
                    juce::Justification::left, true);

    if (midPointLabel.isNotEmpty())
        g.drawText (midPointLabel,
                    juce::Rectangle<float> (centre.x - 20.0f, centre.y - captionRadius - 12.0f, 40.0f, 12.0f),
                    juce::Justification::centred, true);
}
