#include "XciVexamondDisplay.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XciVexamondDisplay> registration ("vexamond_display");
}

XciVexamondDisplay::XciVexamondDisplay (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    // First child, so that the scopes the builder adds later lie above it.
    addAndMakeVisible (overlay, 0);
    setOpaque (true);
}

XciVexamondDisplay::~XciVexamondDisplay() = default;

void XciVexamondDisplay::paint (juce::Graphics& g)
{
    // The scopes above are not opaque, so the backdrop is painted under each
    // of their repaints, many times a second: it is drawn once, at the
    // window's pixel scale, and copied from then on.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto pixels = (getLocalBounds().toFloat() * scale).getSmallestIntegerContainer();

    if (pixels.isEmpty())
        return;

    if (backdrop.getBounds() != pixels || backdropScale != scale)
    {
        backdrop = juce::Image (juce::Image::RGB, pixels.getWidth(), pixels.getHeight(), false);
        backdropScale = scale;
        juce::Graphics backdropGraphics (backdrop);
        backdropGraphics.addTransform (juce::AffineTransform::scale (scale));
        backdropGraphics.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e1e1e), 30.0f, 30.0f,
                                                                juce::Colour (0xff272727), (float) getWidth(),
                                                                (float) getHeight(), false));
        backdropGraphics.fillAll();
    }

    // As a fill rather than an image drawn: JUCE draws an image through an
    // edge table of its whole area, however little of it is to be repainted,
    // while a fill walks only the rectangles being repainted.
    g.setFillType (juce::FillType (backdrop, juce::AffineTransform::scale (1.0f / scale)));
    g.fillAll();
}

void XciVexamondDisplay::paintOverChildren (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.setColour (juce::Colour (0xff767676));
    g.setFont (juce::Font (fonts->regular).withHeight (12.0f));
    g.drawText ("INPUT", 10, h - 30, 40, 12, juce::Justification::centred, true);
    g.drawText ("OUTPUT", w - 50, h - 30, 40, 12, juce::Justification::centred, true);
    g.drawText ("PHASE", w / 2 - 50, h - 30, 100, 12, juce::Justification::centred, true);
}

void XciVexamondDisplay::resized()
{
    overlay.setBounds ((getWidth() - 150) / 2, 20, 150, 30);
}
