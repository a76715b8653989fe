/*
 * Shows the words BASS BYPASS with a trim control whose gain is drawn as decibel text instead of a
 * knob. The constructor makes no trim; configure creates it, bound to "bypass_gain", and attaches
 * an EasyLabel that follows it.
 */
#include "BassBypassPanel.h"

#include "EasyLabel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

#include <cmath>

namespace
{
const ovf::XciRegistration<BassBypassPanel> registration ("BassBypassPanel");
}

//==============================================================================
BassBypassPanel::GainSlider::GainSlider()
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

juce::String BassBypassPanel::GainSlider::gainText (double value)
{
    // The logarithm is taken only above 0. A value of 1 gives "0.0dB" and 0.5 gives "-6.0dB";
    // below 0.00001 the result is held at -100.
    const double decibels = value > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (value)) : -100.0;
    return juce::String (decibels, 1) + "dB";
}

void BassBypassPanel::GainSlider::paint (juce::Graphics& g)
{
    // Steel blue with its hue turned back by a tenth.
    g.setColour (juce::Colour (0xff4682b4).withRotatedHue (-0.1f));
    g.setFont (juce::Font (fonts->regular).withHeight (14.0f));
    g.drawText (gainText (getValue()), getLocalBounds(), juce::Justification::left, true);
}

//==============================================================================
BassBypassPanel::BassBypassPanel (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

BassBypassPanel::~BassBypassPanel()
{
    trim.reset();
}

void BassBypassPanel::configure()
{
    trim = std::make_unique<TrimControl> ("Trim", config, *definition, "bypass_gain");
    addAndMakeVisible (*trim);

    // Upper-cased on a clear box, left of the trim and overlapping it by 15
    // pixels; no anchor and no value readout.
    EasyLabel::Settings caption;
    caption.textColour = 0xffd0d0d0;
    caption.boxColour = 0x00000000;
    caption.placement = 4;
    caption.style = 1;
    caption.gap = -15;
    // Style 1 adds 8 pixels to this, so the caption's box is at least 68 wide.
    caption.minimumWidth = 60;
    caption.fontHeight = 14.0f;
    EasyLabel::create (*trim, "TRIM", caption);

    // The new trim has no size until it is placed here, and the caption moves along with it.
    resized();
}

juce::Component* BassBypassPanel::getTrimCaption() const
{
    if (trim == nullptr)
        return nullptr;

    // The panel keeps no pointer to the caption; the trim's properties hold it.
    return dynamic_cast<EasyLabel*> (trim->getProperties()[EasyLabel::propertyName].getObject());
}

void BassBypassPanel::paint (juce::Graphics& g)
{
    const int h = getHeight();

    g.setFont (juce::Font (fonts->regular).withHeight (14.0f));
    g.setColour (juce::Colour (0xffd0d0d0));
    // The two 14-pixel lines meet at half the panel's height.
    g.drawText ("BASS", 10, h / 2 - 14, 100, 14, juce::Justification::left, true);
    g.drawText ("BYPASS", 10, h / 2, 100, 14, juce::Justification::left, true);
}

void BassBypassPanel::resized()
{
    // A resize can come before configure, when there is no trim yet.
    if (trim != nullptr)
        trim->setBounds (40, getHeight() - 22, 50, 20);
}
