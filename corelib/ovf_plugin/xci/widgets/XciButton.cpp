/*
 * Runs a push button whose behaviour comes from declared attributes. configure() copies them into
 * the button's style and this object's fields; after that, attribute handlers carry changes of
 * "value", "enable" and "colour" to the button, while buttonClicked() carries clicks the other
 * way, into "value" or a routed message. Updates to the button's toggle state are made without
 * notification, so the two directions do not feed each other. Blinking and flashing run on delayed
 * callbacks and change only what the button shows, not "value".
 */
#include "XciButton.h"

#include "../XciFactoryMap.h"

namespace ovf
{

namespace
{
const XciRegistration<XciButton> registration ("button");

const juce::Colour onColour (0xffffff00);
const juce::Colour offColour (0xffff0000);
} // namespace

XciButton::XciButton (const ObjConfig& buildContext)
    : XmlComponentInterface (buildContext), pushButton (std::make_unique<PushButton>())
{
    pushButton->addListener (this);

    definition->registerAttributeHandler ("value", [this] (const juce::var& v) { onValueAttribute (v); });
    definition->registerAttributeHandler ("enable", [this] (const juce::var& v) { onEnableAttribute (v); });
    definition->registerAttributeHandler ("colour", [this] (const juce::var& v) { onColourAttribute (v); });

    definition->declareAttribute ("type", 1, "What style of button should we use?");
    definition->declareAttribute ("led_style", 0, "What style of LED should we use?");
    definition->declareAttribute (
        "message", "", "Specify the message that should be sent when this button is clicked, if any.");
    definition->declareAttribute ("flash_on_message", "",
                                  "Specify a message that will cause this button to flash");
    definition->declareAttribute ("trigger_on_mouse_down", false, "Like it says");
    definition->declareAttribute ("toggle", true, "Clicking toggles state");
    definition->declareAttribute ("increment", false, "Increment the value when the button is pressed");
    definition->declareAttribute ("decrement", false, "Decrement the value when the button is pressed");
    definition->declareAttribute ("font", "", "Which font to use");
    definition->declareAttribute ("flashes_red_when_off", false, {});
}

XciButton::~XciButton()
{
    // Nothing may reach the button once it starts going.
    messageHandler.reset();
    designer.reset();
    // The attribute handlers capture this and use pushButton, so they have to go while pushButton
    // still exists.
    definition.reset();
    stopBlinking();
    pushButton->removeListener (this);
}

void XciButton::configure()
{
    const auto buttonText = definition->getAttribute ("button_text").toString();
    pushButton->setButtonText (buttonText.isNotEmpty() ? buttonText
                                                       : definition->getAttribute ("name").toString());

    // onValueAttribute() starts a blink only once this is set.
    blinksRedWhenOff = (bool) definition->getAttribute ("flashes_red_when_off");

    auto& style = pushButton->getStyle();
    style.shape = (int) definition->getAttribute ("type");
    message = definition->getAttribute ("message").toString();
    pushButton->setClickingTogglesState ((bool) definition->getAttribute ("toggle"));
    style.ledStyle = (int) definition->getAttribute ("led_style");

    const auto colour = definition->getAttribute ("colour");
    // Only a colour name is used here, and an unknown one gives red; onColourAttribute() also
    // takes integers.
    if (colour.isString())
        style.ledColour = juce::Colours::findColourForName (colour.toString(), offColour);

    pushButton->setTriggeredOnMouseDown ((bool) definition->getAttribute ("trigger_on_mouse_down"));

    const auto font = definition->getAttribute ("font").toString();
    if (font.isNotEmpty())
        style.font = juce::Font (font, 11.0f, juce::Font::plain);

    // The style was edited through a reference, so the button has to be told to lay itself out and
    // repaint.
    pushButton->resized();
    pushButton->repaint();

    // Made anew, so that a changed message name leaves no old subscription.
    messageHandler.reset();
    const auto flashMessage = definition->getAttribute ("flash_on_message").toString();

    if (flashMessage.isNotEmpty() && config.messageRouter != nullptr)
    {
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messageHandler->addHandler (flashMessage, [this] (const Msg&) { flash(); });
    }
}

// The first mode that applies wins: message, toggle, increment, decrement. A button with a message
// leaves "value" alone, even when no router is there to send it. With "increment" set, a value of
// 3 becomes 4, and 2.7 becomes 3 because it is first cut to 2; no limit is applied here. With no
// mode set, a click does nothing.
void XciButton::buttonClicked (juce::Button*)
{
    if (message.isNotEmpty())
    {
        if (config.messageRouter != nullptr)
            config.messageRouter->dispatch (message, juce::var());
        return;
    }

    if ((bool) definition->getAttribute ("toggle"))
    {
        // JUCE has already flipped the toggle state when listeners are called, so this stores the
        // new state.
        definition->setAttributeValue ("value", pushButton->getToggleState() ? 1.0 : 0.0);
        return;
    }

    const int current = (int) definition->getAttributeValue ("value");

    if ((bool) definition->getAttribute ("increment"))
        definition->setAttributeValue ("value", current + 1);
    else if ((bool) definition->getAttribute ("decrement"))
        definition->setAttributeValue ("value", current - 1);
}

void XciButton::onValueAttribute (const juce::var& value)
{
    if (! (bool) definition->getAttribute ("toggle"))
        return;

    const bool on = value;
    // A notification here would arrive in buttonClicked() as a click and write "value" again or
    // send the message.
    pushButton->setToggleState (on, juce::dontSendNotification);

    if (! blinksRedWhenOff)
        return;

    auto& style = pushButton->getStyle();

    if (! on)
    {
        // One blink at a time: a second off value restarts it.
        stopBlinking();
        blinkId = callAfter (
            [this]
            {
                blinkLit = ! blinkLit;
                pushButton->setForceLit (blinkLit);
                pushButton->repaint();
            },
            500, false);

        style.ledColour = offColour;
        pushButton->resized();
        // The blink starts lit, so the first callback turns it dark.
        blinkLit = true;
        pushButton->setForceLit (true);
        pushButton->repaint();
        return;
    }

    style.ledColour = onColour;

    // An object counts as on and may bring its own lamp colour; without a "colour" property, or
    // with an unknown name, the lamp is yellow.
    if (auto* object = value.getDynamicObject())
        if (object->hasProperty ("colour"))
            style.ledColour =
                juce::Colours::findColourForName (object->getProperty ("colour").toString(), onColour);

    pushButton->resized();
    stopBlinking();
}

// An id of -1 means no blink is running, so this may be called at any time; isBlinking() relies on
// the same value.
void XciButton::stopBlinking()
{
    if (blinkId != -1)
        removeCallback (blinkId);

    blinkId = -1;
}

void XciButton::onEnableAttribute (const juce::var& value)
{
    // Changes only the opacity; JUCE's own enabled state is left as it is.
    const float alpha = (bool) value ? 1.0f : 0.5f;

    if (pushButton->getAlpha() != alpha)
        pushButton->setAlpha (alpha);
}

void XciButton::onColourAttribute (const juce::var& value)
{
    // No colour lifts the forced light, and the lamp follows the button's state again.
    if (value.isVoid())
    {
        pushButton->setForceLit (false);
        pushButton->repaint();
        return;
    }

    pushButton->setForceLit (true);
    pushButton->repaint();

    auto& style = pushButton->getStyle();
    // An integer is taken as ARGB. A colour stored as the negative int -16711936 goes through the
    // 64-bit cast and comes out as 0xff00ff00, opaque green. Anything else is looked up by name,
    // and an unknown name gives white.
    style.ledColour = value.isInt() || value.isInt64()
                          ? juce::Colour ((juce::uint32) (juce::int64) value)
                          : juce::Colours::findColourForName (value.toString(), juce::Colour (0xffffffff));
    pushButton->resized();
}

void XciButton::flash()
{
    pushButton->setToggleState (true, juce::dontSendNotification);

    // The value may be on, or may have changed during the flash: the button
    // ends showing it, so that one click is enough to switch it.
    callAfter (
        [this]
        {
            // A button that does not toggle ends unlit whatever its value: an increment button
            // holding 3 goes back to off.
            const bool on =
                (bool) definition->getAttribute ("toggle") && (bool) definition->getAttributeValue ("value");
            pushButton->setToggleState (on, juce::dontSendNotification);
        },
        125, true);
}

} // namespace ovf
