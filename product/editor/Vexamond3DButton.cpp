/*
 * Paints a flat button with a blurred shadow and binds its toggle state to an XML definition.
 * Vexamond3DButton does the drawing and keeps the shadow image; BoundToggleState converts between
 * stored values and on or off; XciVexamond3DButton joins the two. Stored values come in through
 * the registered handlers, and clicks go out through clicked.
 */
#include "Vexamond3DButton.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XciVexamond3DButton> registration ("XciVexamond3DButton");
} // namespace

//==============================================================================
Vexamond3DButton::Vexamond3DButton() : juce::Button ("3D")
{
    // JUCE now flips the state before it calls clicked, which relies on reading the new state
    // there.
    setClickingTogglesState (true);
}

Vexamond3DButton::~Vexamond3DButton() = default;

void Vexamond3DButton::setColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

juce::Rectangle<int> Vexamond3DButton::getFaceArea (int width, int height)
{
    // Leaves 10 pixels at the right and bottom for the shadow: 60 by 40 gives a face of 50 by 30,
    // and sides under 10 give 0.
    return {0, 0, juce::jmax (width - 10, 0), juce::jmax (height - 10, 0)};
}

void Vexamond3DButton::updateShadow (int width, int height)
{
    // The blur is costly next to the rest of the painting, so it is redone only when the size
    // changes.
    if (shadow.isValid() && shadow.getWidth() == width && shadow.getHeight() == height)
        return;

    shadow = juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);

    {
        // The enclosing block destroys this Graphics before the blur reads the image, so that all
        // drawing has reached the pixels.
        juce::Graphics g (shadow);
        g.setColour (juce::Colour (0xe6000000));
        g.fillRect (getFaceArea (width, height));
    }

    juce::ImageConvolutionKernel kernel (10);
    kernel.createGaussianBlur (6.0f);
    kernel.applyToImage (shadow, shadow, shadow.getBounds());
}

void Vexamond3DButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const int w = getWidth(), h = getHeight();
    const auto face = getFaceArea (w, h);

    updateShadow (w, h);

    // Leaving out the shadow makes the button look pressed in; the face itself does not move.
    if (! down)
        g.drawImageAt (shadow, 0, 0);

    g.setColour (getToggleState() ? colour : juce::Colour (0xffd3d3d3));
    g.fillRect (face);

    g.setColour (juce::Colour (0xff181206));
    g.drawRect (face, 1);
    g.setFont (juce::Font (fonts->bold).withHeight (12.0f));
    g.drawText (getButtonText().toUpperCase(), face, juce::Justification::centred, false);
}

//==============================================================================
void BoundToggleState::readGroupValue (const ovf::UiDefinition& definition)
{
    const auto value = definition.getAttribute ("button_group_value");
    // Without a group value the number falls back to 1, which makes valueToWrite give 1.0 or 0.0
    // for a plain toggle.
    hasGroupValue = value.toString().isNotEmpty();
    groupValue = hasGroupValue ? (int) value : 1;
}

bool BoundToggleState::isOnFor (const juce::var& storedValue) const
{
    // With group value 2, a stored 2 shows the button on and a stored 1 shows it off, so several
    // buttons can share one attribute.
    return hasGroupValue ? (int) storedValue == groupValue : (bool) storedValue;
}

juce::var BoundToggleState::valueToWrite (bool isOn) const
{
    return isOn ? (double) groupValue : 0.0;
}

void BoundToggleState::registerHandlers (ovf::UiDefinition& definition, juce::Button& button)
{
    // The definition belongs to the widget and goes with it, so the handlers
    // never outlive the button.
    definition.registerAttributeHandler (
        "value", [this, &button] (const juce::var& value)
        { button.setToggleState (isOnFor (value), juce::dontSendNotification); });

    // Changes only the opacity and leaves the button's enabled state alone.
    definition.registerAttributeHandler ("enable", [&button] (const juce::var& value)
                                         { button.setAlpha ((bool) value ? 1.0f : 0.5f); });
}

//==============================================================================
XciVexamond3DButton::XciVexamond3DButton (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    binding.registerHandlers (*definition, *this);
    definition->refreshBindings();
}

XciVexamond3DButton::~XciVexamond3DButton() = default;

void XciVexamond3DButton::configure()
{
    auto& d = *definition;

    const auto text = d.getAttribute ("button_text").toString();
    setButtonText (text.isNotEmpty() ? text : d.getName());

    // Only a colour with some opacity replaces the current one.
    const auto argb = (juce::uint32) (juce::int64) d.getAttribute ("colour");
    // The top byte is the alpha. The value is read through int64 because an opaque colour such as
    // 0xffd3d3d3 does not fit a signed 32-bit integer.
    if ((argb >> 24) != 0)
        setColour (juce::Colour (argb));

    binding.readGroupValue (d);
}

void XciVexamond3DButton::clicked()
{
    definition->setAttributeValue ("value", binding.valueToWrite (getToggleState()));
}
