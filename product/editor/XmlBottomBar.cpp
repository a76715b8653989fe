/*
 * Paints a vertical grey gradient, a one-pixel black line along the top edge and the product logo
 * in a centred box 150 pixels wide.
 */
#include "XmlBottomBar.h"

#include "ProductLogoDrawable.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XmlBottomBar> registration ("VexamondMiniBottomBar");
}

XmlBottomBar::XmlBottomBar (const ovf::ObjConfig& buildConfig) : ovf::XmlComponentInterface (buildConfig) {}

void XmlBottomBar::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff212121), 0.0f, 0.0f, juce::Colour (0xff2b2b2b),
                                             0.0f, (float) getHeight(), false));
    g.fillAll();

    g.setColour (juce::Colours::black);
    g.fillRect (0, 0, getWidth(), 1);

    // The box starts at row 1 to clear the black line; in a bar 400 wide it spans x 125 to 275.
    drawDrawableFitted (g, getProductLogoDrawable(),
                        juce::Rectangle<int> ((getWidth() - 150) / 2, 1, 150, getHeight()).toFloat(),
                        juce::Colour (0xff808080));
}
