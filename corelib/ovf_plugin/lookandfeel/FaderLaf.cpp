/*
 * Turns a slider position into a drawn fader, keeping the costly shapes between paints.
 * drawLinearSlider() converts the position to a proportion from the bottom, rebuilds the geometry
 * when the size changes, and calls updateCap() when the proportion or cap colour differs from the
 * last paint. Everything is then painted from back to front: shadow, scale, reset line, groove,
 * bar, cap and ribs. The kept shapes describe one slider, so each fader needs an instance of its
 * own.
 */
#include "FaderLaf.h"

#include "Fader.h"
#include "LookAndFeelOV.h"

namespace ovf
{

juce::Rectangle<float> FaderLaf::Geometry::capFor (float proportion) const
{
    // The cap's top edge covers travel, not the full track. For a 60 x 208 area at (0, 0) the
    // track is 200 high from y 4, the cap 60 and travel 140, so proportion 0.5 puts the cap at 74
    // to 134.
    return {track.getX(), track.getY() + travel * (1.0f - proportion), track.getWidth(), capHeight};
}

juce::Rectangle<float> FaderLaf::Geometry::barFor (float proportion) const
{
    // The bar uses the whole groove height while the cap moves less, yet its top end stays hidden
    // under the cap: in a track 200 high from y 4, proportion 0.25 puts the bar's top at 154 and
    // the cap at 109 to 169.
    return {groove.getX(), groove.getY() + groove.getHeight() * (1.0f - proportion), groove.getWidth(),
            groove.getHeight() * proportion};
}

float FaderLaf::Geometry::markerY (float proportion) const
{
    // This is the cap's centre at that proportion. Cutting to a whole number and adding 0.5 puts a
    // one-pixel line on a pixel row's centre, which keeps it sharp.
    return (float) (int) ((1.0f - proportion) * travel + groove.getY() + capHeight / 2.0f) + 0.5f;
}

FaderLaf::Geometry FaderLaf::computeGeometry (juce::Rectangle<float> area)
{
    Geometry result;
    result.track = {area.getX() + 8.0f, area.getY() + 4.0f, juce::jmax (0.0f, area.getWidth() - 16.0f),
                    juce::jmax (0.0f, area.getHeight() - 8.0f)};
    result.capHeight = 0.3f * result.track.getHeight();
    result.travel = result.track.getHeight() - result.capHeight;

    const float grooveWidth = 0.1f * result.track.getWidth();
    result.groove = {result.track.getCentreX() - grooveWidth / 2.0f, result.track.getY(), grooveWidth,
                     result.track.getHeight()};

    // An odd count keeps one rib on the cap's centre line.
    result.capLineCount = (int) (0.25f * result.capHeight) | 1;
    // The ribs share 80 percent of the cap's height: a cap of 60 has 15 ribs, 3.2 apart.
    result.capLineSpacing = 0.8f * result.capHeight / (float) result.capLineCount;

    // The marks follow the cap's centre, not the track's ends: entry 0 is full value, entry 10 is
    // zero, and entry 5 falls where markerY (0.5) does.
    for (size_t i = 0; i < result.scale.size(); ++i)
        result.scale[i] = (float) (int) (result.capHeight / 2.0f + result.groove.getY() +
                                         (float) i * 0.1f * (result.groove.getHeight() - result.capHeight)) +
                          0.5f;

    return result;
}

juce::Label* FaderLaf::createSliderTextBox (juce::Slider& slider)
{
    return LookAndFeelOV::createSliderTextBoxFor (slider);
}

void FaderLaf::updateCap (float proportion, juce::Colour capColour)
{
    lastProportion = proportion;
    lastCapColour = capColour;
    cap = geometry.capFor (proportion);
    capPath.clear();
    capPath.addRoundedRectangle (cap, 2.0f);

    const auto light = capColour.withMultipliedBrightness (1.15f);
    const auto dark = capColour.withMultipliedBrightness (0.25f);
    // The gradient has absolute coordinates, so it must be rebuilt whenever the cap moves. The two
    // added stops make narrow bevels at the ends: on a cap from 74 to 134 it is dark at 80 and
    // light at 128.
    capGradient = juce::ColourGradient::vertical (light, cap.getY(), dark, cap.getBottom());
    capGradient.addColour (0.1, dark);
    capGradient.addColour (0.9, light);

    bar = geometry.barFor (proportion);
    barPath.clear();
    barPath.addRoundedRectangle (bar, 2.0f);
}

void FaderLaf::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                 float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto* fader = dynamic_cast<Fader*> (&slider);
    const auto capColour = fader != nullptr ? fader->capColour : juce::Colour (0xff555555);
    const auto capLineColour = fader != nullptr ? fader->capLineColour : standardGrey;
    const auto barColour = fader != nullptr ? fader->barColour : juce::Colour (0xffffff00);

    // Positions grow downwards, so the ratio is turned round: sliderPos 50 in a height of 200 from
    // y 0 gives 0.75. A height of zero would divide by zero and counts as 0.
    const float proportion =
        height > 0 ? juce::jlimit (0.0f, 1.0f, 1.0f - (sliderPos - (float) y) / (float) height) : 0.0f;

    if (width != lastWidth || height != lastHeight)
    {
        lastWidth = width;
        lastHeight = height;
        geometry = computeGeometry (juce::Rectangle<int> (x, y, width, height).toFloat());
        groovePath.clear();
        groovePath.addRoundedRectangle (geometry.groove, 2.0f);
        // No proportion is negative, so this forces updateCap() below to rebuild cap and bar for
        // the new geometry.
        lastProportion = -1.0f;
    }

    if (proportion != lastProportion || capColour != lastCapColour)
        updateCap (proportion, capColour);

    juce::DropShadow (juce::Colour (0xff000000).withAlpha ((juce::uint8) 76), 5, {3, 6})
        .drawForRectangle (g, cap.toNearestInt());

    // The cast picks the overload that takes 0 to 255; 76 is about 30 percent.
    const auto scaleColour = standardGrey.withAlpha ((juce::uint8) 76);
    const auto left = (float) x, right = (float) (x + width);
    g.setColour (scaleColour);

    for (auto lineY : geometry.scale)
    {
        g.drawLine (left, lineY, cap.getX(), lineY, 1.0f);
        g.drawLine (cap.getRight(), lineY, right, lineY, 1.0f);
    }

    // Without a double-click value the marker line stands at the bottom position.
    const float reset = slider.isDoubleClickReturnEnabled()
                            ? (float) slider.valueToProportionOfLength (slider.getDoubleClickReturnValue())
                            : 0.0f;
    const float markerY = geometry.markerY (reset);
    g.drawLine (left, markerY, right, markerY, 1.0f);

    g.setColour (juce::Colours::black);
    g.fillPath (groovePath);
    g.setColour (barColour);
    g.fillPath (barPath);

    g.setGradientFill (capGradient);
    g.fillPath (capPath);

    const float spacing = geometry.capLineSpacing;
    {
        // The layer fades all ribs together to 20 percent, so their dark and light strokes do not
        // show through each other. It must be closed before the cap line, which is drawn at full
        // strength.
        g.beginTransparencyLayer (0.2f);

        for (int i = 0; i < geometry.capLineCount; ++i)
        {
            const juce::Rectangle<float> rib (cap.getX() + 2.0f,
                                              cap.getY() + 0.1f * cap.getHeight() + (float) i * spacing,
                                              cap.getWidth() - 4.0f, spacing / 2.0f);
            g.setColour (juce::Colours::black);
            g.fillRect (rib);
            g.setColour (juce::Colour (0xffd3d3d3).withAlpha ((juce::uint8) 153));
            g.drawLine (rib.getX(), rib.getBottom(), rib.getRight(), rib.getBottom(), 1.0f);
        }

        g.endTransparencyLayer();
    }

    g.setColour (capLineColour);
    g.fillRect (juce::Rectangle<float> (cap.getX() + 2.0f, cap.getCentreY() - spacing / 4.0f,
                                        cap.getWidth() - 4.0f, spacing / 2.0f));
}

} // namespace ovf
