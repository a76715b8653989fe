/*
 * Presents a modulation source as a toggle button that can be dragged, and keeps it in step with
 * other sources through the message router. Clicks and hovering go out as one payload, a single
 * letter followed by the source name. handleMessage reads the name back from such payloads and
 * switches this button off when another source is named.
 */
#include "XmlModulationSource.h"

#include "../XciFactoryMap.h"

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XmlModulationSource> registration ("mod_source");
}

XmlModulationSource::XmlModulationSource (const ObjConfig& buildContext)
    : ::ovf::XmlComponentInterface (buildContext)
{
    button.setClickingTogglesState (true);
    button.addListener (this);
    // The mouse methods below receive the button's own events through this registration.
    button.addMouseListener (this, false);

    if (config.messageRouter != nullptr)
    {
        modChanId = config.messageRouter->getMessageId (MessageNames::notifyModChan);
        config.messageRouter->addHandler (modChanId, this);
    }
}

XmlModulationSource::~XmlModulationSource()
{
    if (config.messageRouter != nullptr)
        config.messageRouter->removeHandler (this);

    button.removeMouseListener (this);
    button.removeListener (this);
}

void XmlModulationSource::configure()
{
    const auto name = getDefinition().getName();
    button.sourceName = name;
    button.sourceColour = getModulationColour (name);
    button.repaint();
}

void XmlModulationSource::announce (const char* letter)
{
    if (config.messageRouter != nullptr)
        config.messageRouter->dispatch (Msg {modChanId, juce::String (letter) + button.sourceName});
}

void XmlModulationSource::buttonClicked (juce::Button*)
{
    // The button flips its state before telling its listeners, so this reads the new state: "s"
    // when it has just gone on, "c" when it has gone off.
    announce (button.getToggleState() ? "s" : "c");
}

void XmlModulationSource::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    announce ("h");
}

void XmlModulationSource::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    announce ("d");
}

void XmlModulationSource::mouseDrag (const juce::MouseEvent&)
{
    // Buttons cannot send their click asynchronously (JUCE sends it at once
    // in release builds and asserts in debug ones): the click goes out now.
    button.setToggleState (true, juce::sendNotificationSync);

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&button))
        container->startDragging ("modchan", &button);
}

void XmlModulationSource::handleMessage (const Msg& message)
{
    // Dropping the first character leaves the name: "sLFO" becomes "LFO", and a button with a
    // different sourceName goes off. It does so without notification, since buttonClicked would
    // otherwise send a "c" message in turn.
    if (message.payload.toString().substring (1) != button.sourceName)
        button.setToggleState (false, juce::dontSendNotification);
}

} // namespace ovf
} // namespace ovf
