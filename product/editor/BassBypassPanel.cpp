#include "BassBypassPanel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

#include <cmath>

namespace
{
const ovf::XciRegistration<BassBypassPanel> registration ("BassBypassPanel");

/** The trim's caption: upper-case text on a clear box to the left of the
    control, overlapping it by 15 pixels, following the control. */
class TrimCaption : public juce::Component, private juce::ComponentListener
{
public:
    TrimCaption (juce::Component& controlToFollow, const juce::String& captionText)
        : control (&controlToFollow), text (captionText.toUpperCase())
    {
        setInterceptsMouseClicks (false, false);
        control->addComponentListener (this);
    }

    ~TrimCaption() override
    {
        if (control != nullptr)
            control->removeComponentListener (this);
    }

    void follow()
    {
        if (control == nullptr)
            return;

        constexpr int gap = -15, minimumWidth = 60, boxExtra = 8;
        const auto font = fonts.regular (fontHeight);
        const auto textWidth = (int) std::ceil (font.getStringWidthFloat (text));
        const int labelHeight = juce::roundToInt (fontHeight) + 4;
        const int boxWidth = juce::jmax (textWidth + 2, minimumWidth) + boxExtra;
        const auto c = control->getBounds();

        setBounds (c.getX() - gap - boxWidth, c.getY() + (c.getHeight() - labelHeight) / 2, boxWidth,
                   labelHeight);
        setVisible (control->isVisible());
    }

    void paint (juce::Graphics& g) override
    {
        g.setFont (fonts.regular (fontHeight));
        g.setColour (juce::Colour (0xffd0d0d0));
        g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { follow(); }
    void componentVisibilityChanged (juce::Component&) override { follow(); }

    static constexpr float fontHeight = 14.0f;
    juce::Component::SafePointer<juce::Component> control;
    juce::String text;
    ProductFonts fonts;
};
} // namespace

//==============================================================================
BassBypassPanel::GainSlider::GainSlider()
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

juce::String BassBypassPanel::GainSlider::gainText (double value)
{
    const double decibels = value > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (value)) : -100.0;
    return juce::String (decibels, 1) + "dB";
}

void BassBypassPanel::GainSlider::paint (juce::Graphics& g)
{
    // Steel blue with its hue turned back by a tenth.
    g.setColour (juce::Colour (0xff4682b4).withRotatedHue (-0.1f));
    g.setFont (fonts.regular (14.0f));
    g.drawText (gainText (getValue()), getLocalBounds(), juce::Justification::left, true);
}

//==============================================================================
BassBypassPanel::BassBypassPanel (const ovf::ObjConfig& config) : ovf::XmlComponentInterface (config) {}

BassBypassPanel::~BassBypassPanel()
{
    trim.reset();
    trimCaption.reset();
}

void BassBypassPanel::configure()
{
    trimCaption.reset();
    trim = std::make_unique<TrimControl> ("Trim", *definition, "bypass_gain");
    addAndMakeVisible (*trim);

    auto caption = std::make_unique<TrimCaption> (*trim, "TRIM");
    addAndMakeVisible (*caption);
    caption->follow();
    trimCaption = std::move (caption);

    resized();
}

void BassBypassPanel::paint (juce::Graphics& g)
{
    const int h = getHeight();

    g.setFont (fonts.regular (14.0f));
    g.setColour (juce::Colour (0xffd0d0d0));
    g.drawText ("BASS", 10, h / 2 - 14, 100, 14, juce::Justification::left, true);
    g.drawText ("BYPASS", 10, h / 2, 100, 14, juce::Justification::left, true);
}

void BassBypassPanel::resized()
{
    if (trim != nullptr)
        trim->setBounds (40, getHeight() - 22, 50, 20);
}
