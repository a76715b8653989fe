/*
 * Shows a bound value as a knob, fader or compact slider and lets modulation sources be assigned
 * to it through rings and ring labels. The constructor makes a default knob before any handler is
 * registered; configure replaces it with the wanted style, then rebuilds the caption, the range
 * and the rings in that order. Values from the store reach the controls without notification,
 * while user changes come back through sliderValueChanged and are written to the store. Assigning
 * takes two steps: a "notify/modchan" message records the source and shows the labels, then a
 * click on a label stores it for that ring's channel.
 */
#include "XmlSliderOV.h"

#include "../../../ovf_core/utils/PluginLogs.h"
#include "../../lookandfeel/CompactSlider.h"
#include "../../lookandfeel/Fader.h"
#include "../../lookandfeel/Knob.h"
#include "../../lookandfeel/KnobLaf.h"
#include "../../lookandfeel/LookAndFeelOV.h"
#include "../../lookandfeel/ModulationSourceButton.h"
#include "../ControlGestures.h"
#include "../XciFactoryMap.h"

namespace ovf
{

namespace
{
const XciRegistration<XmlSliderOV> registration ("slider");

// Channels count from 0 here: channel 0 with "_source" gives "mod_0_source". A ring's side is one
// higher, so callers that start from a ring subtract 1.
juce::String channelKey (int channel, const char* suffix)
{
    return "mod_" + juce::String (channel) + suffix;
}

bool plainFlag (const UiDefinition& definition, const char* name)
{
    return (bool) definition.getAttribute (name);
}
} // namespace

//==============================================================================
XmlSliderOV::XmlSliderOV (const ObjConfig& buildContext) : XmlComponentInterface (buildContext)
{
    if (config.messageRouter != nullptr)
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);

    // An empty style ends in the knob branch. The slider must exist before the handlers below are
    // registered, because onValueAttribute and onEnableAttribute use it without a null check.
    buildSlider ({});

    definition->registerAttributeHandler ("value", [this] (const juce::var& v) { onValueAttribute (v); });
    definition->registerAttributeHandler ("colour", [] (const juce::var&) {});
    definition->registerAttributeHandler ("enable", [this] (const juce::var& v) { onEnableAttribute (v); });

    definition->declareAttribute ("style", "knob", "Set the style, compact, fader or knob");
    definition->declareAttribute ("textboxright", false, {});
    definition->declareAttribute ("decimalplaces", 2, {});
    definition->declareAttribute ("acceptsnotevalues", false, "Accept D2, E3 etc as text input.");
    definition->declareAttribute ("graphic", 0, "Image reference number");
    definition->declareAttribute ("units", "", "Units, e.g.Hz");
    definition->declareAttribute ("midpoint", false, "Whether the slider has top as zero");
    definition->declareAttribute ("db", false, {});
    definition->declareAttribute ("percentage", false, "Display as percentages");
    definition->declareAttribute ("popup_textbox", false,
                                  "Whether the value should appear only when the knob is being moved.");
    definition->declareAttribute ("integer", false, "Only allow integer values");
    definition->declareAttribute ("grip", 0.0, "The amount of grip around the knob, if any.");

    if (messageHandler != nullptr)
        messageHandler->addHandler ("notify/modchan", [this] (const Msg& message)
                                    { handleModulationChannelMessage (message.payload); });
}

XmlSliderOV::~XmlSliderOV()
{
    // Bindings and messages first: none may reach the parts that go below.
    messageHandler.reset();
    designer.reset();
    definition.reset();

    removeModulationRings();

    // The caption is declared after the slider and so is destroyed before it; the slider must not
    // be left with a pointer to it.
    if (slider != nullptr)
        slider->attachedLabel = nullptr;
}

//==============================================================================
void XmlSliderOV::buildSlider (const juce::String& style)
{
    // The rings surround the slider being replaced; they are made anew for the new one.
    removeModulationRings();

    std::unique_ptr<SliderBase> made;

    if (style == "compact")
    {
        made = std::make_unique<CompactSlider>();
    }
    else if (style == "fader")
    {
        made = std::make_unique<Fader>();
    }
    else
    {
        auto knob = std::make_unique<Knob>();

        // Only whether the grip is above 0 counts: 0.1 and 5 give the same ridges.
        if ((double) definition->getAttribute ("grip") > 0.0)
        {
            knob->style.ridged = true;
            knob->getKnobLaf().invalidateGeometry();
        }

        const auto colour = definition->getGuiTree().getProperty ("colour");

        // The colour has to be text holding a JUCE colour name. An unknown name gives red; without
        // text the accent and the arc stay at the knob's defaults.
        if (colour.isString())
        {
            const auto accent =
                juce::Colours::findColourForName (colour.toString(), juce::Colour (0xffff0000));
            knob->style.accentColour = accent;
            knob->style.showArc = true;
            knob->getKnobLaf().invalidateGeometry();
            knob->setColour (juce::Slider::rotarySliderFillColourId, accent);
        }

        made = std::move (knob);
    }

    if (slider != nullptr)
        slider->attachedLabel = nullptr;

    // The old slider is deleted here, so a pointer from getSlider does not outlast a configure.
    slider = std::move (made);
    slider->setVisible (true);
    addAndMakeVisible (*slider);
    slider->addListener (this);
}

void XmlSliderOV::buildCaption()
{
    // Cleared before the caption is deleted, and left null when "nolabel" ends this method early.
    if (slider != nullptr)
        slider->attachedLabel = nullptr;

    caption.reset();

    if (plainFlag (*definition, "nolabel"))
        return;

    const auto name = definition->getAttribute ("name").toString();
    caption = std::make_unique<Caption> (name, name);

    auto font = getStandardFont (0.0f);
    // "compact" is a flag of its own here, apart from the style of that name.
    if (plainFlag (*definition, "compact"))
        font.setHeight (11.0f);

    caption->setFont (font);
    caption->setTooltip (slider->getTooltip());
    caption->setColour (juce::Label::textColourId, standardGrey);
    caption->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*caption);
    slider->attachedLabel = caption.get();

    if (captionBackground != nullptr)
    {
        // Behind the caption, so that the text stays readable.
        addAndMakeVisible (*captionBackground);
        captionBackground->toBehind (caption.get());
    }
}

void XmlSliderOV::configure()
{
    const auto style = definition->getAttribute ("style").toString();
    // This comes first: everything below sets up the new slider, and settings made on the old one
    // are gone with it.
    buildSlider (style);

    slider->units = definition->getAttribute ("units").toString();
    slider->midpointMode = plainFlag (*definition, "midpoint");
    slider->percentMode = plainFlag (*definition, "percentage");
    slider->dbMode = plainFlag (*definition, "db");
    slider->noteMode = plainFlag (*definition, "acceptsnotevalues");
    slider->decimalPlaces = (int) definition->getAttribute ("decimalplaces");

    const int invertLabel = (int) definition->getAttribute ("invertlabel");

    // The attribute is a set of bits: 1 turns on the first flag, 2 the second, 3 both. This has to
    // happen before buildCaption, which places the background behind the caption.
    if (invertLabel > 0)
        captionBackground =
            std::make_unique<LabelBackground> (juce::Colour (0xfff4a460).withMultipliedBrightness (0.2f),
                                               (invertLabel & 1) != 0, (invertLabel & 2) != 0);
    else
        captionBackground.reset();

    if (plainFlag (*definition, "popup_textbox"))
    {
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 50, textBoxHeight);
        slider->setPopupValueDisplay (true);
    }
    else if (style == "compact")
    {
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 50, textBoxHeight);
    }
    else
    {
        // Kept for resized, which makes the rings shorter by the height of the text box.
        textBoxHeight = 14;
        slider->setTextBoxStyle (plainFlag (*definition, "textboxright") ? juce::Slider::TextBoxLeft
                                                                         : juce::Slider::TextBoxAbove,
                                 false, 50, 14);
        slider->setPopupValueDisplay (false);
    }

    const double interval = plainFlag (*definition, "integer") ? 1.0 : 0.0;

    buildCaption();

    const auto valueNode = definition->getAttributeNode ("value");
    const double minimum = valueNode.getProperty ("min", 0.0);
    const double maximum = valueNode.getProperty ("max", 0.0);
    const double skew = valueNode.getProperty ("skew", 0.0);

    // An empty range or a skew of 0 would give the slider no proportions at all.
    if (maximum > minimum)
        slider->setRange (minimum, maximum, interval);
    else
        slider->setRange (slider->getMinimum(), slider->getMaximum(), interval);

    // The default returns on a double click, or on a single click with alt held.
    slider->setDoubleClickReturnValue (true, (double) valueNode.getProperty ("defaultvalue", 0.0),
                                       juce::ModifierKeys::altModifier);

    // Below 1 the skew gives low values more travel: with a range of 0 to 100 and a skew of 0.5,
    // the middle of the travel is 25, since 0.25 to the power 0.5 is 0.5.
    if (skew > 0.0)
        slider->setSkewFactor (skew, false);

    slider->showZeroAsOff = plainFlag (*definition, "show_zero_as_off");

    // Comes last, because each ring is given the slider built above and the closing resized lays
    // out slider, caption and rings together.
    setUpModulation();
}

//==============================================================================
void XmlSliderOV::resized()
{
    const int w = getWidth(), h = getHeight();
    const int sliderHeight = juce::jmax (0, h - 15);
    auto* knob = dynamic_cast<Knob*> (slider.get());

    if (knob != nullptr)
    {
        // A knob is as wide as the smaller of the width and the height less 15, and is centred: at
        // 80 by 60 the side is 45 and x is 40 - 22 = 18. The caption takes the bottom 12 pixels,
        // which leaves a gap of 3.
        const int side = juce::jmin (w, h - 15);
        slider->setBounds (w / 2 - side / 2, 0, juce::jmax (0, side), sliderHeight);
    }
    else if (slider != nullptr)
    {
        slider->setBounds (0, 0, w, sliderHeight);
    }

    if (caption != nullptr)
    {
        caption->setBounds (0, h - 12, w, 12);

        if (captionBackground != nullptr)
            captionBackground->setBounds (caption->getBounds());
    }

    // Other styles stop here, so rings made for them keep their empty bounds and are not seen.
    if (knob == nullptr)
        return;

    const int side = juce::jmax (0, juce::jmin (w, h - 15));
    const int labelY = sliderHeight / 2 - 10;

    for (size_t i = 0; i < rings.size(); ++i)
        rings[i]->setBounds (knob->getX(), knob->getY(), side, juce::jmax (0, sliderHeight - textBoxHeight));

    if (ringLabels.size() == 1)
    {
        ringLabels[0]->setBounds (knob->getX() + 2, labelY, side - 2, 20);
    }
    else if (ringLabels.size() == 2)
    {
        ringLabels[0]->setBounds (knob->getX() + 2, labelY, w / 2 - 2, 20);
        ringLabels[1]->setBounds (w / 2 + 2, labelY, w / 2 - 4, 20);
    }

    // Each ring adds 3 to the inset of the knob's body, so two rings make 6.
    knob->style.bodyInset = 3.0f * (float) rings.size();
    knob->getKnobLaf().invalidateGeometry();
    knob->repaint();
}

//==============================================================================
void XmlSliderOV::onValueAttribute (const juce::var& value)
{
    // Text with anything but digits, minus, dot or space, such as "440 Hz", is parsed by the
    // slider itself, while "0.5" is converted directly. No notification is sent, so a value from
    // the store is not written back by sliderValueChanged.
    if (value.isString() && ! value.toString().containsOnly ("01234567890-. "))
    {
        slider->setValue (slider->getValueFromText (value.toString()), juce::dontSendNotification);
        return;
    }

    const double number = value;

    // Infinity and NaN only reach the log below, and the slider keeps its last value.
    if (std::isfinite (number))
    {
        slider->setValue (number, juce::dontSendNotification);
        return;
    }

    PluginLogs::getInstance()->debug ("XmlSliderOV::onValueAttribute",
                                      "unusual value for slider " +
                                          (caption != nullptr ? caption->getText() : ""));
}

void XmlSliderOV::onEnableAttribute (const juce::var& value)
{
    const bool enable = value;
    // The slider's alpha serves as the record of the enabled state, so a repeated value changes
    // nothing. The tests compare with 1.0 because JUCE keeps alpha in a byte, where 1.0 is exact
    // but 0.5 comes back slightly different. Only the look changes; setEnabled is not called.
    const float alpha = slider->getAlpha();

    if (alpha == 1.0f && ! enable)
    {
        slider->setAlpha (0.5f);

        if (caption != nullptr)
            caption->setDimmed (true);
    }
    else if (alpha != 1.0f && enable)
    {
        slider->setAlpha (1.0f);

        if (caption != nullptr)
            caption->setDimmed (false);
    }
}

//==============================================================================
int XmlSliderOV::indexOfRing (juce::Slider* ring) const
{
    for (size_t i = 0; i < rings.size(); ++i)
        if (rings[i].get() == ring)
            return (int) i;
    return -1;
}

void XmlSliderOV::sliderValueChanged (juce::Slider* changed)
{
    // The store keeps what single precision holds, as the host sees it.
    const double stored = (double) (float) changed->getValue();

    if (changed == slider.get())
    {
        definition->setAttributeValue ("value", stored);
        return;
    }

    const int index = indexOfRing (changed);

    if (index >= 0)
        definition->setAttributeValue (channelKey (rings[(size_t) index]->side - 1, "_amount"), stored);
}

void XmlSliderOV::sliderDragStarted (juce::Slider*)
{
    // Looks up the same attribute as sliderDragEnded, so that the gesture opened here is the one
    // closed there.
    beginControlGesture (config.gestures, definition->getParameterIndex ("value"));
}

void XmlSliderOV::sliderDragEnded (juce::Slider*)
{
    endControlGesture (config.gestures, definition->getParameterIndex ("value"));
}

//==============================================================================
SliderModulationRing* XmlSliderOV::getRing (int index) const
{
    return juce::isPositiveAndBelow (index, (int) rings.size()) ? rings[(size_t) index].get() : nullptr;
}

ModRingLabel* XmlSliderOV::getRingLabel (int index) const
{
    return juce::isPositiveAndBelow (index, (int) ringLabels.size()) ? ringLabels[(size_t) index].get()
                                                                     : nullptr;
}

bool XmlSliderOV::isRingHighlighted (int index) const
{
    return juce::isPositiveAndBelow (index, (int) ringHighlights.size()) && ringHighlights[(size_t) index];
}

// The vectors rings, ringLabels and ringHighlights are parallel: one index means the same ring in
// all three, so they are filled and emptied together.
void XmlSliderOV::removeModulationRings()
{
    for (auto& ring : rings)
        ring->removeListener (this);

    for (auto& label : ringLabels)
        label->removeListener (this);

    ringLabels.clear();
    rings.clear();
    ringHighlights.clear();
}

void XmlSliderOV::addModulationRing (int channelNumber)
{
    auto label = std::make_unique<ModRingLabel> (config.messageRouter);
    label->addListener (this);

    auto ring = std::make_unique<SliderModulationRing> (slider.get());
    ring->ringColour = juce::Colour (0xffff0000);
    ring->side = channelNumber;
    ring->setSliderStyle (juce::Slider::RotaryVerticalDrag);
    ring->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    ring->setRange (-1.0, 1.0, 0.0);
    ring->addListener (this);

    addAndMakeVisible (*ring);
    // The label stays hidden until an 's' message offers a source.
    addChildComponent (*label);
    rings.push_back (std::move (ring));
    ringLabels.push_back (std::move (label));
    ringHighlights.push_back (false);
}

void XmlSliderOV::setUpModulation()
{
    // A ring's index is not its channel: when only channel 1 is bound, its ring has index 0 and
    // side 2. That is why the handlers below search by side.
    for (int channel = 0; channel < 2; ++channel)
    {
        if (! definition->isAttributeBound (channelKey (channel, "_source")))
            continue;

        addModulationRing (channel + 1);

        // Handlers stay with the definition; they find the ring of their
        // channel at each call, so a configure that runs again adds none.
        if (modulationHandlersRegistered[channel])
            continue;

        modulationHandlersRegistered[channel] = true;
        // Gives -1 when a later configure has made no ring for this channel; both handlers then do
        // nothing.
        const auto ringOfChannel = [this, channel]() -> int
        {
            for (size_t i = 0; i < rings.size(); ++i)
                if (rings[i]->side == channel + 1)
                    return (int) i;
            return -1;
        };

        definition->registerAttributeHandler (
            channelKey (channel, "_amount"),
            [this, ringOfChannel] (const juce::var& value)
            {
                if (auto* ring = getRing (ringOfChannel()))
                    ring->setValue (finiteOrCurrentValue (*ring, (double) value), juce::dontSendNotification);
            });
        definition->registerAttributeHandler (channelKey (channel, "_source"),
                                              [this, ringOfChannel] (const juce::var& value)
                                              {
                                                  const int index = ringOfChannel();
                                                  if (index >= 0)
                                                      setModulationSource (index, value.toString());
                                              });
    }

    // Needed even when no ring was added, since configure has just made a new slider and caption
    // that have no bounds yet.
    resized();
}

// Changes only the display; buttonClicked writes the store. Clearing leaves the ring's colour as
// it was and turns only the label grey.
void XmlSliderOV::setModulationSource (int ringIndex, const juce::String& sourceName)
{
    auto* ring = getRing (ringIndex);
    auto* label = getRingLabel (ringIndex);

    if (ring == nullptr || label == nullptr)
        return;

    // An empty name is what a cleared assignment leaves in the store: shown like "CLEAR".
    if (sourceName.isNotEmpty() && sourceName != "CLEAR")
    {
        ring->sourceName = sourceName;
        const auto colour = getModulationColour (sourceName);
        ring->ringColour = colour;
        label->colour = colour;
        label->text = sourceName;
    }
    else
    {
        ring->sourceName = {};
        label->text = {};
        label->colour = standardGrey;
    }

    ring->repaint();
    label->repaint();
}

void XmlSliderOV::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < ringLabels.size(); ++i)
    {
        if (ringLabels[i].get() != button)
            continue;

        const int channel = rings[i]->side - 1;
        // The name comes from the last 's' message. "CLEAR" goes into the store as an empty name,
        // which setModulationSource shows in the same way.
        setModulationSource ((int) i, pendingSource);
        definition->setAttributeValue (channelKey (channel, "_source"),
                                       pendingSource == "CLEAR" ? juce::String() : pendingSource);

        const auto destinationKey = channelKey (channel, "_destination");
        definition->setAttributeValue (destinationKey, definition->getAttribute (destinationKey));
        return;
    }
}

void XmlSliderOV::handleModulationChannelMessage (const juce::var& payload)
{
    const auto text = payload.toString();

    if (rings.empty() || text.isEmpty())
        return;

    // The first character is the command and the rest is the source's name: "sLFO" makes "LFO" the
    // pending source.
    const auto command = text[0];
    const auto name = text.substring (1);

    switch (command)
    {
        case 'c':
            for (auto& label : ringLabels)
                label->setVisible (false);
            break;
        case 'd':
            // Drops every highlight whatever name follows, whereas 'h' only adds to those already
            // set.
            std::fill (ringHighlights.begin(), ringHighlights.end(), false);
            break;
        case 'h':
            for (size_t i = 0; i < rings.size(); ++i)
                if (rings[i]->sourceName == name)
                    ringHighlights[i] = true;
            break;
        case 's':
            pendingSource = name;
            for (auto& label : ringLabels)
            {
                label->setVisible (true);
                // The second ring was added after the first label and lies above it, so the labels
                // are raised to receive the click; false leaves the keyboard focus alone.
                label->toFront (false);
            }
            break;
        default:
            return;
    }

    repaint();
}

} // namespace ovf
