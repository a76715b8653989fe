#include "VexamondBackground.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondBackground> registration ("VexamondBackground");

/** Fills the full width between two rows, dark at one row and clear at the other. */
void shadeBand (juce::Graphics& g, int width, int darkRow, int clearRow)
{
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x4c000000), (float) darkRow,
                                                       juce::Colour (0x00000000), (float) clearRow));
    g.fillRect (0, juce::jmin (darkRow, clearRow), width, std::abs (clearRow - darkRow));
}
} // namespace

void VexamondBackground::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6f7283), 30.0f,
                                                       juce::Colour (0xff323442), (float) h));
    g.fillAll();

    // Fixed rows: they frame the display and the bottom of the design size,
    // whatever this component's size.
    shadeBand (g, w, 0, 4);
    shadeBand (g, w, 285, 281);
    shadeBand (g, w, 285, 289);
    shadeBand (g, w, 430, 426);

    if (h > 0)
    {
        g.setColour (juce::Colour (0xff000000));
        g.fillRect (0, 0, 1, h);
        g.fillRect (284, 0, 1, h);
    }
}
