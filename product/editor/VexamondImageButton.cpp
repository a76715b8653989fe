/*
 * Draws a toggle from the two halves of a named image resource and ties it to the store. The
 * constructor registers the store handlers; configure then reads text, image and group value from
 * the definition. A click reaches buttonClicked through the button's own listener list, and the
 * binding turns the new state into the value to write.
 */
#include "VexamondImageButton.h"

#include <ovf_plugin/xci/XciFactoryMap.h>
#include <resources/NamedResources.h>

namespace
{
const ovf::XciRegistration<VexamondImageButton> registration ("VexamondImageButton");
} // namespace

VexamondImageButton::VexamondImageButton (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext), juce::Button ("ButtonName")
{
    addListener (this);
    binding.registerHandlers (*definition, *this);
    setClickingTogglesState (true);
    // Comes after registerHandlers so that the handlers are already in place.
    definition->refreshBindings();
}

VexamondImageButton::~VexamondImageButton()
{
    removeListener (this);
}

void VexamondImageButton::configure()
{
    auto& d = *definition;

    const auto text = d.getAttribute ("button_text").toString();
    setButtonText (text.isNotEmpty() ? text : d.getName());

    loadImages (d.getAttribute ("image_name").toString());
    binding.readGroupValue (d);
}

void VexamondImageButton::loadImages (const juce::String& resourceName)
{
    images.clear();

    int size = 0;
    const auto* data = vexamond::getNamedResource (resourceName.toRawUTF8(), size);
    const auto image = data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
    const int width = image.isValid() ? image.getWidth() : 0;
    // An odd last row is dropped: a height of 41 gives two halves of 20.
    const int half = image.isValid() ? juce::jmax (0, image.getHeight() / 2) : 0;

    if (width > 0 && half > 0)
    {
        images.add (image.getClippedImage ({0, 0, width, half}));
        images.add (image.getClippedImage ({0, half, width, half}));
    }
    else
    {
        // Null images keep both indices present when the resource is missing or too small;
        // paintButton then draws nothing.
        images.add (juce::Image());
        images.add (juce::Image());
    }
}

void VexamondImageButton::buttonClicked (juce::Button*)
{
    // JUCE flips the toggle before it calls listeners, so this is the state after the click.
    definition->setAttributeValue ("value", binding.valueToWrite (getToggleState()));
}

void VexamondImageButton::paintButton (juce::Graphics& g, bool, bool)
{
    const int index = getToggleState() ? 1 : 0;

    if (index < images.size() && images[index].isValid())
        g.drawImage (images[index], getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
