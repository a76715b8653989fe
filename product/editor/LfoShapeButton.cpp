/*
 * Draws an LFO wavetable as a one-cycle curve, for the shape button and for the items of the shape
 * menu. Both paint methods go through drawWavetable, which samples the table with readWavetable,
 * so the two pictures differ only in colour, background and inset. The widgets keep a pointer and
 * no copy, so the table must outlive them.
 */
#include "LfoShapeButton.h"

#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>

// The bits above table.shift pick the sample and the masked low bits, scaled, give the fraction
// for a linear blend. The table needs one sample past the last index: with a shift of 24, phase
// 0xFF000000 reads samples 255 and 256.
float readWavetable (const ovf::LfoWavetable& table, juce::uint32 phase) noexcept
{
    const auto index = phase >> table.shift;
    const auto fraction = (float) ((double) (phase & table.mask) * table.scale);
    const float a = table.samples[index], b = table.samples[index + 1];
    return a + (b - a) * fraction;
}

void drawWavetable (juce::Graphics& g, const ovf::LfoWavetable& table, int x, int y, int n, int h)
{
    // Half the height is one unit of amplitude: for y = 2 and h = 20, the values +1, 0 and -1 land
    // on 2, 12 and 22.
    const double c = h / 2.0;
    const auto yFor = [y, c] (double v) { return (float) (y + c - v * c); };

    juce::Point<float> previous ((float) x, yFor (table.samples[0]));
    double p = 0.0;

    // With n of 2 or less the loop does not run, so n = 0 never reaches the division. p stays
    // below 1, which keeps the scaled phase within 32 bits.
    for (int i = 1; i <= n - 2; ++i)
    {
        p += 1.0 / n;
        const auto phase = (juce::uint32) (p * 4294967295.0);
        const juce::Point<float> next ((float) (x + i), yFor (readWavetable (table, phase)));
        g.drawLine ({previous, next}, 1.0f);
        previous = next;
    }

    // Ends on the first sample again, so that the curve closes at the height where it began.
    g.drawLine ({previous, {(float) (x + n), yFor (table.samples[0])}}, 1.0f);
}

//==============================================================================
LfoShapePushButton::LfoShapePushButton (const ovf::LfoWavetable& initialTable)
    : juce::Button ({}), wavetable (&initialTable)
{
}

void LfoShapePushButton::setWavetable (const ovf::LfoWavetable& newTable)
{
    wavetable = &newTable;
    repaint();
}

void LfoShapePushButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (juce::Colour (0xfff0b664));
    drawWavetable (g, *wavetable, 2, 2, juce::jmax (getWidth() - 4, 0), juce::jmax (getHeight() - 4, 0));
}

//==============================================================================
WavetableMenuComponent::WavetableMenuComponent (const ovf::LfoWavetable& table)
    : juce::PopupMenu::CustomComponent (true), wavetable (&table)
{
    setName (table.name);
    setComponentID ("WavetableMenuComponent");
    startTimer (100);
}

WavetableMenuComponent::~WavetableMenuComponent() = default;

void WavetableMenuComponent::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 40;
    idealHeight = 30;
}

void WavetableMenuComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.fillAll (isItemHighlighted()
                   ? getLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId)
                   : juce::Colour (0xff000000));

    g.setColour (ovf::brightGrey);
    drawWavetable (g, *wavetable, 2, 0, juce::jmax (w - 4, 0), juce::jmax (h, 0));

    g.setColour (juce::Colour (0xff555555));
    g.drawLine (0.0f, (float) h, (float) w, (float) h, 1.0f);
}
