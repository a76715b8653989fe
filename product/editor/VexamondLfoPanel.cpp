/*
 * Builds the LFO's controls, binds them to plugin parameters and shows the LFO's output as a
 * moving bar. The constructor makes what lasts as long as the panel: the noise texture, the
 * message handler and the shape button. configure() makes the remaining controls and can run
 * again, while the attribute handlers it registers the first time look the controls up at each
 * call. The sync value decides which of two rate knobs in the same place is visible. A shape
 * chosen from the menu goes to the "lfo_shape" attribute and to the button's picture.
 */
#include "VexamondLfoPanel.h"

#include "EasyLabel.h"

#include <ovf_dsp/modulators/TempoSyncRates.h>
#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondLfoPanel> registration ("VexamondLfoPanel");

const juce::Colour lfoOrange (0xfff0b664);

/** Grey captions left of the small controls. */
void addSideCaption (juce::Component& control, const juce::String& text, int gap)
{
    EasyLabel::Settings settings;
    settings.anchor = {0, 0};
    settings.textColour = 0xffd0d0d0;
    settings.boxColour = 0x00000000;
    settings.placement = 4;
    settings.style = 1;
    settings.gap = gap;
    settings.minimumWidth = 60;
    settings.fontHeight = 11.0f;
    settings.valueReadout = false;
    EasyLabel::create (control, text, settings);
}

/** Black captions on an orange box above the knobs. */
void addKnobCaption (juce::Component& control, const juce::String& text)
{
    EasyLabel::Settings settings;
    settings.anchor = {0, 0};
    settings.textColour = 0xff000000;
    // Slightly darker than the shared orange: brightness is cut to 90%.
    settings.boxColour = lfoOrange.withMultipliedBrightness (0.9f).getARGB();
    settings.placement = 0;
    settings.style = 1;
    settings.gap = 0;
    settings.minimumWidth = 60;
    settings.fontHeight = 12.0f;
    settings.valueReadout = false;
    EasyLabel::create (control, text, settings);
}

bool isExactlyOne (const juce::var& value)
{
    // On means exactly 1: values such as 0.99 or 2 count as off, and so does an empty var, which
    // converts to 0.
    return (float) value == 1.0f;
}
} // namespace

//==============================================================================
void VexamondLfoPanel::LfoPositionIndicator::setPosition (float newPosition)
{
    position = newPosition;
    repaint();
}

void VexamondLfoPanel::LfoPositionIndicator::paint (juce::Graphics& g)
{
    // Leaves a 2 pixel frame. The 23 by 6 size set in resized() gives an inner area of 19 by 2;
    // smaller sizes than the frame end at 0 rather than negative.
    const int w4 = juce::jmax (getWidth() - 4, 0), h4 = juce::jmax (getHeight() - 4, 0);

    g.fillAll (juce::Colour (0xff1a1a1a));
    g.setColour (juce::Colour (0x33f0b664));
    g.fillRect (2, 2, w4, h4);

    // A non-finite output draws no bar rather than one of no size.
    if (! std::isfinite (position))
        return;

    // Half the inner width stands for a magnitude of 1. With w4 = 19, a position of 0.5 gives a
    // bar 4.75 long starting at x = 11.5; -0.5 gives the same length, ending there.
    const float d = (float) w4 / 2.0f;
    const float e = juce::jmax (0.0f, std::abs (position) * d);

    g.setColour (lfoOrange);
    if (position >= 0.0f)
        g.fillRect (d + 2.0f, 2.0f, e, (float) h4);
    else
        g.fillRect (d + 2.0f - e, 2.0f, e, (float) h4);
}

//==============================================================================
VexamondLfoPanel::PhaseAdjuster::PhaseAdjuster()
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

juce::String VexamondLfoPanel::PhaseAdjuster::phaseText (double value)
{
    // The cast drops the fraction rather than rounding: 0.257 shows as 25%.
    return juce::String ((int) (value * 100.0)) + "%";
}

void VexamondLfoPanel::PhaseAdjuster::paint (juce::Graphics& g)
{
    g.setColour (lfoOrange);
    g.setFont (juce::Font (fonts->regular).withHeight (11.0f));
    g.drawText (phaseText (getValue()), getLocalBounds(), juce::Justification::left, true);
}

//==============================================================================
VexamondLfoPanel::VexamondLfoPanel (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    fillTexture();

    // Without a router there is no handler, and the indicator keeps its starting position of 0.
    if (config.messageRouter != nullptr)
    {
        messageHandler =
            std::make_unique<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> (*config.messageRouter);
        messageHandler->addHandlerForId (ovf::lfoPositionMessageId, [this] (const ovf::Msg& message)
                                         { indicator.setPosition ((float) (double) message.payload); });
    }

    // Made here, not in configure(), so resized() and the shape handler can use it without a null
    // check. It shows the first table until a shape arrives.
    shapeButton = std::make_unique<LfoShapePushButton> (*wavetables->getTable (0));
    addSideCaption (*shapeButton, "SHAPE", -14);

    addAndMakeVisible (indicator);
}

VexamondLfoPanel::~VexamondLfoPanel()
{
    // The handler's function captures this and writes to the indicator, so it goes before the
    // members it relies on.
    messageHandler.reset();

    if (shapeButton != nullptr)
        shapeButton->removeListener (this);
}

void VexamondLfoPanel::fillTexture()
{
    juce::Random random;

    // Each pixel gets its own random mix of the two translucent blacks, which makes a fine grain.
    // It is done once per panel, so repaints show the same pattern.
    for (int y = 0; y < texture.getHeight(); ++y)
        for (int x = 0; x < texture.getWidth(); ++x)
            texture.setPixelAt (x, y, textureLow.interpolatedWith (textureHigh, random.nextFloat()));
}

void VexamondLfoPanel::setChildrenAlpha (const juce::var& value)
{
    // Dims the children to half opacity unless the value is on. This changes their look, not
    // whether they take input.
    const float alpha = isExactlyOne (value) ? 1.0f : 0.5f;

    for (auto* child : getChildren())
        child->setAlpha (alpha);
}

void VexamondLfoPanel::showRateKnobFor (const juce::var& syncValue)
{
    // The knobs are tested for null because the "p_lfo_sync" handler is registered in configure()
    // before they are made.
    const bool synced = isExactlyOne (syncValue);

    if (freeRateKnob != nullptr)
        freeRateKnob->setVisible (! synced);

    if (syncRateKnob != nullptr)
        syncRateKnob->setVisible (synced);
}

void VexamondLfoPanel::configure()
{
    auto& d = *definition;
    // The panel's own surface lets clicks through, while its children still receive them.
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (*shapeButton);
    // The shape button outlives a repeated configure(). JUCE keeps a listener once however often
    // it is added, so one click still gives one call.
    shapeButton->addListener (this);
    shapeButton->setTriggeredOnMouseDown (true);

    // Emptied first so that configuring again does not list shapes twice. The pointers refer to
    // tables of the set held in wavetables.
    shapeList.clear();
    for (int i = 0; i < wavetables->getNumTables(); ++i)
        shapeList.push_back (wavetables->getTable (i));

    shapeMenuFunction = [this] (int index)
    {
        definition->setAttributeValue ("lfo_shape", index);

        if (index < wavetables->getNumTables())
            shapeButton->setWavetable (*wavetables->getTable (index));
    };

    // The definition keeps its handlers for as long as it lives: they are
    // registered once, however often the panel is configured.
    if (! handlersRegistered)
    {
        handlersRegistered = true;

        d.registerAttributeHandler ("lfo_shape",
                                    [this] (const juce::var& value)
                                    {
                                        const int index = (int) value;
                                        // An index below 0 or past the last table leaves the
                                        // current picture as it is.
                                        if (juce::isPositiveAndBelow (index, wavetables->getNumTables()))
                                            shapeButton->setWavetable (*wavetables->getTable (index));
                                    });

        d.registerAttributeHandler ("p_lfo_sync",
                                    [this] (const juce::var& value) { showRateKnobFor (value); });

        d.registerAttributeHandler ("p_mod_dest_a",
                                    [this] (const juce::var& value)
                                    {
                                        if (destinationButton != nullptr)
                                            destinationButton->setDestination ((int) value);
                                    });

        d.registerAttributeHandler ("enabled", [this] (const juce::var& value) { setChildrenAlpha (value); });
    }

    // Assigning a new control destroys the earlier one, and a JUCE component leaves its parent
    // when destroyed, so no old child stays behind.
    destinationButton = std::make_unique<VexamondModMatrix> (config, d, 0);
    addAndMakeVisible (*destinationButton);

    freeRateKnob = std::make_unique<Knob> ("Speed", config, d, "p_lfo_rate_free");
    addAndMakeVisible (*freeRateKnob);
    freeRateKnob->units = "Hz";
    freeRateKnob->setPopupValueDisplay (true);
    freeRateKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    freeRateKnob->setLabels ("Slow", "Fast", {});
    freeRateKnob->setKnobColour (lfoOrange);

    syncRateKnob = std::make_unique<SyncRateKnob> ("Speed", config, d, "p_lfo_rate_sync");
    addAndMakeVisible (*syncRateKnob);
    // Whole steps from 0 to numRates - 1, so each position is the index of one rate.
    syncRateKnob->setRange (0.0, (double) (ovf::TempoSyncRates::numRates - 1), 1.0);
    syncRateKnob->setPopupValueDisplay (true);
    syncRateKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    syncRateKnob->setLabels ("1/128", "16 bars", {});
    syncRateKnob->setKnobColour (lfoOrange);

    // One rate knob at a time, also where "p_lfo_sync" is not bound.
    showRateKnobFor (d.getAttributeValue ("p_lfo_sync"));

    syncButton = std::make_unique<Toggle> (config, d, "p_lfo_sync");
    addAndMakeVisible (*syncButton);
    syncButton->setButtonText ("SYNC");
    syncButton->setClickingTogglesState (true);

    phaseKnob = std::make_unique<PhaseKnob> ("Phase", config, d, "p_lfo_phase");
    addAndMakeVisible (*phaseKnob);
    phaseKnob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addSideCaption (*phaseKnob, "PHASE", -14);

    addSideCaption (*destinationButton, "DEST", -20);

    amountKnob = std::make_unique<Knob> ("Amount", config, d, "p_mod_amount_a");
    // Makes the knob draw its middle tick thicker, marking the centre between "-" and "+".
    amountKnob->midpointMode = true;
    // A double click, or a single click with Alt held, sets the amount back to 0.
    amountKnob->setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    amountKnob->setKnobColour (lfoOrange);
    amountKnob->setLabels ("-", "+", {});
    addAndMakeVisible (*amountKnob);

    addKnobCaption (*amountKnob, "AMOUNT");
    addKnobCaption (*syncRateKnob, "SPEED");
    addKnobCaption (*freeRateKnob, "SPEED");

    // The controls made above have no bounds yet, and JUCE calls resized() by itself only when the
    // size changes.
    resized();
}

void VexamondLfoPanel::paint (juce::Graphics& g)
{
    const int h = getHeight();

    // The texture is translucent, so what lies behind the panel shows through. The fill that
    // follows uses this tiled image as its brush.
    g.setTiledImageFill (texture, 0, 0, 1.0f);
    g.fillAll();

    g.setColour (juce::Colour (0xffd0d0d0));
    g.setFont (juce::Font (fonts->regular).withHeight (14.0f));
    g.drawText ("LFO", 10, 40, 100, 14, juce::Justification::left, true);

    g.fillRect (10, 10, 1, 25);

    // The lower line ends 10 pixels above the bottom edge: a height of 200 gives 85 pixels, from
    // 105 to 190. At 115 or less there is no room for it.
    if (h - 10 > 105)
        g.fillRect (10, 105, 1, h - 115);
}

void VexamondLfoPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    // Controls made in configure() may still be null here, since the panel can be given a size
    // before it is configured.
    if (syncButton != nullptr)
        syncButton->setBounds (10, 80, 43, 27);

    indicator.setBounds (20, 104, 23, 6);

    // Both rate knobs share one rectangle, as showRateKnobFor() keeps just one visible.
    for (auto* rate : {static_cast<juce::Component*> (freeRateKnob.get()),
                       static_cast<juce::Component*> (syncRateKnob.get())})
        if (rate != nullptr)
            rate->setBounds (120, 38, 80, 80);

    if (amountKnob != nullptr)
        amountKnob->setBounds (50, 38, 80, 80);

    if (destinationButton != nullptr)
        destinationButton->setBounds (40, h - 20, 40, 12);

    if (phaseKnob != nullptr)
        phaseKnob->setBounds (120, h - 20, 24, 12);

    shapeButton->setBounds (w - 30, h - 20, 20, 12);
}

juce::PopupMenu VexamondLfoPanel::createShapeMenu() const
{
    juce::PopupMenu menu;

    // Ids start at 1 because JUCE reports a dismissed menu as 0; handleShapeMenuResult() takes the
    // 1 off again.
    for (size_t i = 0; i < shapeList.size(); ++i)
        menu.addCustomItem ((int) i + 1, std::make_unique<WavetableMenuComponent> (*shapeList[i]), nullptr,
                            shapeList[i]->name);

    return menu;
}

void VexamondLfoPanel::handleShapeMenuResult (int itemId)
{
    const int index = itemId - 1;

    // A dismissed menu gives index -1 and stops here. The function itself is empty until
    // configure() has run.
    if (index >= 0 && index < (int) shapeList.size() && shapeMenuFunction != nullptr)
        shapeMenuFunction (index);
}

void VexamondLfoPanel::buttonClicked (juce::Button* button)
{
    if (button != shapeButton.get())
        return;

    // The menu answers later, when the panel may already be gone. The safe pointer then reads as
    // null and the answer is dropped.
    juce::Component::SafePointer<VexamondLfoPanel> safeThis (this);
    createShapeMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (shapeButton.get()),
                                     [safeThis] (int result)
                                     {
                                         if (safeThis != nullptr)
                                             safeThis->handleShapeMenuResult (result);
                                     });
}
