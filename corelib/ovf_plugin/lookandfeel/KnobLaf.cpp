/*
 * Paints a rotary knob in two stages. A layout stage turns the knob's size and style into boxes,
 * paths and a gradient held in members, and a paint stage reads those members back.
 * drawRotarySlider is the entry point and runs computeGeometry first whenever the knob or its size
 * differs from the last one laid out. Layers then go down from back to front: scale marks, shadow,
 * body, shading and, last, the value arc. Blurred shadow images are kept in a cache keyed by size,
 * while the centre cap is rendered afresh for each paint that shows it.
 */
#include "KnobLaf.h"

#include "Knob.h"

#include <cmath>

namespace ovf
{

namespace
{
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // JUCE angles: 0 at 12 o'clock, growing clockwise.
    return centre + juce::Point<float> (radius * std::sin (angle), -radius * std::cos (angle));
}

/** The point where a line from the outside point touches the circle, on the
    side the chooser prefers; the point itself when it lies inside. */
template <typename Prefer>
juce::Point<float> tangentPoint (juce::Point<float> centre, float radius, juce::Point<float> from,
                                 Prefer prefer)
{
    const auto offset = from - centre;
    const float distance = offset.getDistanceFromOrigin();

    // On or inside the circle there is no tangent: radius / distance would be 1 or more, and acos
    // gives NaN above 1.
    if (distance <= radius || radius <= 0.0f)
        return from;

    // The radius to a touching point stands at right angles to the tangent, so the angle at the
    // centre has the cosine radius / distance. With a radius of 10 and a point 20 away, the two
    // touching points lie acos (0.5) = 60 degrees to either side of the direction towards the
    // point.
    const float towards = std::atan2 (offset.y, offset.x);
    const float spread = std::acos (radius / distance);
    const juce::Point<float> a (centre.x + radius * std::cos (towards + spread),
                                centre.y + radius * std::sin (towards + spread));
    const juce::Point<float> b (centre.x + radius * std::cos (towards - spread),
                                centre.y + radius * std::sin (towards - spread));
    return prefer (a, b) ? a : b;
}
} // namespace

// Each step feeds the next (size gives unit, unit gives arcBox, arcBox gives bodyBox and
// bodyRadius), so the order is fixed. Nothing is painted here.
void KnobLaf::computeGeometry (const Knob& k, int x, int y, int width, int height)
{
    const auto& style = k.style;

    // A 62 by 62 area with the default style gives size 60, unit 2, an arcBox 50.4 wide and a
    // bodyBox 41.76 wide, hence a bodyRadius of 20.88.
    size = (float) juce::jmin (width, height) - 2.0f;
    const juce::Rectangle<float> box ((float) x + 1.0f + ((float) width - size) * 0.5f,
                                      (float) y + 1.0f + ((float) height - size) * 0.5f, size, size);

    unit = size / 30.0f;
    centre = box.getCentre();
    // Rim lines grow with the knob up to 3 pixels, reached at a size of 90.
    thinLine = juce::jmin (unit, 3.0f);

    bounds = box;
    arcBox = bounds.reduced (2.4f * unit + style.bodyInset);
    // Without the arc the body takes over the whole arc box; with it, the body gives way on each
    // side by arcGapScale times half of arcWidth * size.
    bodyBox = style.showArc ? arcBox.reduced (style.arcGapScale * style.arcWidth * size * 0.5f) : arcBox;
    bodyRadius = bodyBox.getWidth() * 0.5f;
    const float r = bodyRadius;

    // A long shadow towards the lower right: the hull of the body and a
    // smaller circle down and to the right of it.
    {
        const auto p = centre + juce::Point<float> (0.75f * r, 0.75f * r);
        const float s = r * style.shadowScale;
        // pointA and pointB are the upper-right and lower-left ends of the small circle's
        // diagonal; the curve between them bulges towards control at the lower right.
        const auto pointA = p + juce::Point<float> (0.707002f, -0.70721155f) * s;
        const auto pointB = p + juce::Point<float> (-0.7065827f, 0.70763046f) * s;
        const auto control = p + juce::Point<float> (0.70742095f, 0.7067925f) * r;

        shadowPath.clear();
        shadowPath.startNewSubPath (pointA);
        shadowPath.quadraticTo (control, pointB);
        // From pointB the leftmost touching point is the one on the outer side of the shadow; from
        // pointA further down it is the topmost. Taking the other one would cut the outline
        // through the body.
        shadowPath.lineTo (tangentPoint (centre, r, pointB, [] (auto a, auto b) { return a.x < b.x; }));
        shadowPath.lineTo (centre + juce::Point<float> (-0.7065827f, 0.70763046f) * r);
        // This straight edge runs across the middle of the body, where the disc is painted over it
        // later.
        shadowPath.lineTo (centre + juce::Point<float> (0.707002f, -0.70721155f) * r);
        shadowPath.lineTo (tangentPoint (centre, r, pointA, [] (auto a, auto b) { return a.y < b.y; }));
        shadowPath.closeSubPath();
    }

    // The highlight crescent over the upper-left half of the body.
    {
        const float inner = juce::jmax (0.0f, r - thinLine);
        const float shift = unit * 0.25f;
        // Radians clockwise from 12 o'clock: about 225 to 405 degrees, from the lower left over
        // the top to the upper right.
        const float from = 3.92625f, to = 7.06725f;

        highlightPath.clear();
        highlightPath.addCentredArc (centre.x, centre.y, inner, inner, 0.0f, from, to, true);
        // The return arc has its centre moved down and right by shift and its radius enlarged by
        // the same amount, so at the upper left it runs about 0.41 * shift inside the first arc.
        // Passing false joins it to that arc as one outline instead of starting a new one.
        highlightPath.addCentredArc (centre.x + shift, centre.y + shift, inner + shift, inner + shift, 0.0f,
                                     to, from, false);
        highlightPath.closeSubPath();

        highlightGradient =
            juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 153),
                                  centre + juce::Point<float> (-0.70783985f, -0.7063729f) * (r - thinLine),
                                  juce::Colours::white.withAlpha ((juce::uint8) 0), {}, true);
    }

    // Cleared even for a plain knob, so that no teeth remain from an earlier ridged layout.
    ridgePath.clear();

    if (style.ridged)
    {
        // One tooth for every 4 pixels of body width: a body 41.76 wide gets 10. A body narrower
        // than 4 pixels gets none, and ridgePath stays empty.
        const int teeth = (int) (bodyBox.getWidth() / 4.0f);
        juce::Path serrated;

        for (int i = 0; i < teeth; ++i)
        {
            const float step = juce::MathConstants<float>::twoPi / (float) teeth;
            // Tips and notches alternate half a step apart. The tips stand 2 units outside the
            // body and the notches lie on its edge, so the disc painted later leaves just the
            // teeth showing.
            const auto outer = onCircle (centre, r + 2.0f * unit, (float) i * step);
            const auto inner = onCircle (centre, r, ((float) i + 0.5f) * step);

            if (i == 0)
                serrated.startNewSubPath (outer);
            else
                serrated.lineTo (outer);

            serrated.lineTo (inner);
        }

        if (teeth > 0)
        {
            serrated.closeSubPath();
            ridgePath = serrated.createPathWithRoundedCorners (unit);
        }
    }

    // Stored as the key that drawRotarySlider compares; invalidateGeometry sets both to -1 to
    // force another layout.
    lastWidth = width;
    lastHeight = height;
}

// Looks the size up in a linear search and blurs shadowPath only on a miss, so computeGeometry
// must have run before. The returned reference stays valid until its entry is dropped.
const juce::Image& KnobLaf::getShadowImage (int width, int height)
{
    for (auto& kept : shadowImages)
        if (kept.width == width && kept.height == height)
            return kept.image;

    // An image needs at least one pixel each way, hence the lower limit of 1.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    {
        juce::Graphics g (image);
        juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 36, {}).drawForPath (g, shadowPath);
    }

    shadowImages.push_back ({width, height, image});

    // The 41st image makes the oldest 5 go, leaving 36. Dropping from the front keeps the image
    // just added, which is returned from the back.
    if ((int) shadowImages.size() > maxShadowImages)
        shadowImages.erase (shadowImages.begin(), shadowImages.begin() + shadowImagesDroppedAtOnce);

    return shadowImages.back().image;
}

// Draws a translucent disc and a thin shaded ring into an image the size of the body box, then
// softens it. For a width of 64 the disc is inset by 10 and the ring's outer edge by 8, so the
// ring is 2 pixels wide.
juce::Image KnobLaf::renderCentreCap (const Knob& k) const
{
    const auto bodyColour = k.style.bodyColour;
    const int w = juce::jmax (1, juce::roundToInt (bodyBox.getWidth()));
    const int h = juce::jmax (1, juce::roundToInt (bodyBox.getHeight()));
    const float fw = (float) w, fh = (float) h;

    juce::Image cap (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (cap);
        const juce::Rectangle<float> area (0.0f, 0.0f, fw, fh);
        const auto disc = area.reduced (0.15625f * fw);

        g.setColour (bodyColour.withMultipliedBrightness (0.9f).withAlpha ((juce::uint8) 204));
        g.fillEllipse (disc);

        juce::Path ring;
        ring.addEllipse (area.reduced (0.125f * fw));
        ring.addEllipse (disc);
        // Even-odd filling leaves the inner ellipse as a hole; otherwise the whole disc would be
        // filled a second time.
        ring.setUsingNonZeroWinding (false);

        // For the default body grey 0x33 these come to about 0x0a and 0x80, running from dark near
        // the centre to light beyond the lower-right corner.
        const auto dark = bodyColour.withMultipliedBrightness (0.2f);
        const auto light = bodyColour.withMultipliedBrightness (2.5f);
        g.setGradientFill (juce::ColourGradient (dark.withAlpha ((juce::uint8) 204), 0.375f * fw, 0.375f * fw,
                                                 light.withAlpha ((juce::uint8) 76), fw + 0.25f * fw,
                                                 fh + 0.25f * fw, false));
        g.fillPath (ring);
    }

    // The Graphics above ends with its scope, so its drawing is complete before the blur reads the
    // pixels.
    juce::ImageConvolutionKernel blur (3);
    blur.createGaussianBlur (0.5f);
    blur.applyToImage (cap, cap, cap.getBounds());
    return cap;
}

void KnobLaf::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float startAngle, float endAngle, juce::Slider& slider)
{
    // A slider that is not a Knob has no KnobStyle, so nothing is drawn for it.
    auto* target = dynamic_cast<Knob*> (&slider);

    if (target == nullptr)
        return;

    // A style change alone does not trigger a layout; it needs invalidateGeometry.
    if (target != knob || width != lastWidth || height != lastHeight)
    {
        knob = target;
        computeGeometry (*target, x, y, width, height);
    }

    const auto& style = target->style;
    const bool midpoint = target->midpointMode;
    const bool enabled = slider.isEnabled();
    const float angle = startAngle + sliderPos * (endAngle - startAngle);
    const float r = bodyRadius;
    const auto fill =
        slider.findColour (juce::Slider::rotarySliderFillColourId).withAlpha (enabled ? 1.0f : 0.8f);
    const auto faintScale = style.scaleColour.withAlpha ((juce::uint8) 128);

    // The scale: thin marks, with dots at the ends (and at the middle of a bipolar knob).
    for (int i = 0; i <= 20; ++i)
    {
        const float markAngle = startAngle + (float) i * (endAngle - startAngle) / 20.0f;
        const bool isDot = i == 0 || i == 20 || (midpoint && i == 10);

        if (! isDot)
        {
            juce::Path mark;
            // The inner radius is 0.91 of the outer one: for bounds 60 wide, a mark runs from 27.3
            // to 30 pixels from the centre.
            mark.addPieSegment (bounds, markAngle - 0.01f, markAngle + 0.01f, 0.91f);
            g.setColour (i % 2 == 0 ? style.scaleColour : faintScale);
            g.fillPath (mark);
            continue;
        }

        bool lit = false;

        if (style.capStyle)
        {
            // A unipolar knob keeps its start dot lit. A bipolar one lights it only within 0.001
            // of the minimum, the end dot lights only at exactly the maximum, and the middle dot
            // is always lit. Without capStyle every dot stays faint.
            if (i == 0)
                lit = ! midpoint || std::abs (slider.getValue() - slider.getMinimum()) < 0.001;
            else if (i == 20)
                lit = slider.getValue() == slider.getMaximum();
            else
                lit = true;
        }

        const float diameter = 0.1f * juce::jmin (bodyBox.getWidth(), bodyBox.getHeight());
        const float distance = (i == 10 ? 0.5f : 0.5128205f) * bounds.getWidth();
        const auto dotCentre = onCircle (centre, distance, markAngle);
        g.setColour (lit ? fill : faintScale);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (dotCentre));
    }

    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 115), centre,
                                             juce::Colours::black.withAlpha ((juce::uint8) 32), {size, size},
                                             false));
    g.fillPath (shadowPath);

    const auto darkBody = style.bodyColour.withMultipliedBrightness (0.2f);

    if (style.ridged)
    {
        g.setColour (darkBody);
        g.fillPath (ridgePath);
    }

    g.setColour (style.bodyColour);
    g.fillEllipse (bodyBox);

    if (! style.ridged)
    {
        g.setColour (darkBody);
        // A stroke is centred on its outline, so insetting by half its thickness keeps the rim
        // inside the body.
        g.drawEllipse (bodyBox.reduced (thinLine * 0.5f), thinLine);
    }

    const float pointerThickness = unit * style.pointerWidthScale;

    if (! style.capStyle)
    {
        // This pointer goes down before the highlight and shading, which therefore tint it; the
        // needle of the cap style is drawn after them. Its last 2 pixels are darkened at the rim.
        g.setColour (pointerColour);
        g.drawLine ({centre, onCircle (centre, r, angle)}, pointerThickness);
        g.setColour (pointerColour.withMultipliedBrightness (0.5f));
        g.drawLine ({onCircle (centre, r, angle), onCircle (centre, r - 2.0f, angle)}, pointerThickness);
    }

    g.beginTransparencyLayer (0.75f);
    g.setGradientFill (highlightGradient);
    g.fillPath (highlightPath);
    g.endTransparencyLayer();

    {
        const auto shaded = bodyBox.reduced (thinLine);
        const float w = shaded.getWidth(), h = shaded.getHeight();
        const juce::Point<float> from (shaded.getX() + 0.3f * w, shaded.getY() + 0.3f * w);

        // The layer blends the white-to-black sphere shading over the body as a whole, so
        // lightingOpacity sets its strength. As the area is square, the gradient runs from 30% to
        // 70% of the way along the diagonal.
        g.beginTransparencyLayer (style.lightingOpacity);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, from, juce::Colours::black,
                                                 from + juce::Point<float> (0.4f * w, h - 0.6f * w), true));
        g.fillEllipse (shaded);
        g.endTransparencyLayer();
    }

    if (! style.capStyle)
    {
        g.drawImageAt (getShadowImage ((int) size, (int) size), 0, 0);
    }
    else
    {
        g.drawImageAt (renderCentreCap (*target), juce::roundToInt (bodyBox.getX()),
                       juce::roundToInt (bodyBox.getY()));
        g.setColour (pointerColour.withAlpha ((juce::uint8) 128));
        g.drawLine ({onCircle (centre, r - 1.5f, angle), onCircle (centre, 0.4f * r, angle)},
                    pointerThickness);
    }

    if (style.showArc)
    {
        const float inner = 1.0f - style.arcWidth;
        // A bipolar value grows from the middle. With angles 1.2 pi to 2.8 pi the middle is 2 pi,
        // and a sliderPos of 0.25 gives 1.6 pi, so the arc runs backwards from 12 o'clock.
        const float arcStart = midpoint ? (startAngle + endAngle) * 0.5f : startAngle;

        juce::Path track;
        track.addPieSegment (arcBox, startAngle, endAngle, inner);
        g.setColour (juce::Colour (0xff555555));
        g.fillPath (track);

        juce::Path value;
        value.addPieSegment (arcBox, arcStart, angle, inner);
        g.setColour (enabled ? fill : juce::Colour (0xff202020));
        g.fillPath (value);

        if (enabled)
        {
            g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
            // Stroked after both fills, so that the value arc does not cover the outline.
            g.strokePath (track, juce::PathStrokeType (1.7f));
        }
        else
        {
            g.setColour (juce::Colour (0xff808080));
            g.strokePath (track, juce::PathStrokeType (0.3f));
        }
    }
}

} // namespace ovf
