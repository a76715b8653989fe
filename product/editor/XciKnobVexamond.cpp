/*
 * Ties a slider to the "value" attribute in both directions. Store values enter through the
 * handler registered in the constructor and reach applyStoreValue, which moves the slider
 * silently; user moves leave through valueChanged, bracketed by the two drag callbacks. configure
 * reads the look, range and mapping flags from the definition, and the flags then decide how
 * travel and value are converted.
 */
#include "XciKnobVexamond.h"

#include "EasyLabel.h"

#include <ovf_core/utils/PluginLogs.h>
#include <ovf_plugin/xci/ControlGestures.h>
#include <ovf_plugin/xci/XciFactoryMap.h>

#include <cmath>

namespace
{
const ovf::XciRegistration<XciKnobVexamond> registration ("VexamondKnob");

const char* const valueAttribute = "value";
} // namespace

XciKnobVexamond::XciKnobVexamond (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    // The definition is the interface part's and goes before the knob part, so
    // the handler never outlives this widget.
    definition->registerAttributeHandler (valueAttribute,
                                          [this] (const juce::var& value) { applyStoreValue (value); });
}

XciKnobVexamond::~XciKnobVexamond() = default;

void XciKnobVexamond::applyStoreValue (const juce::var& value)
{
    double newValue = 0.0;

    // Plain numeric text such as "-12.5" is cast directly. Text with other characters, such as a
    // unit, goes through the slider's own text parser.
    if (value.isString() && ! value.toString().containsOnly ("01234567890-. "))
        newValue = getValueFromText (value.toString());
    else
        newValue = (double) value;

    if (! std::isfinite (newValue))
    {
        if (auto* log = ovf::PluginLogs::getInstance())
            log->debug (__PRETTY_FUNCTION__, "unusual value for slider");

        return;
    }

    // Without a notification valueChanged does not run, so a value from the store is not written
    // straight back to it.
    setValue (newValue, juce::dontSendNotification);
}

void XciKnobVexamond::configure()
{
    auto& d = *definition;

    setLabels (d.getAttribute ("leftLabel").toString(), d.getAttribute ("rightLabel").toString(),
               d.getAttribute ("midPointLabel").toString());

    // An opaque ARGB colour has its top bit set and is negative as an int; the unsigned cast keeps
    // the same 32 bits.
    const auto knobColour = juce::Colour ((juce::uint32) (int) d.getAttribute ("colour"));
    const auto caption = d.getAttribute ("label").toString();

    if (caption.isNotEmpty())
    {
        EasyLabel::Settings settings;
        settings.anchor = {0, 0};
        settings.textColour = 0xff000000;
        settings.boxColour = knobColour.getARGB();
        settings.placement = 0;
        settings.style = 1;
        settings.gap = 5;
        settings.minimumWidth = 60;
        settings.fontHeight = 14.0f;
        settings.valueReadout = false;
        EasyLabel::create (*this, caption, settings);
    }
    else
    {
        // A configure that runs again leaves no caption from before.
        getProperties().remove (EasyLabel::propertyName);
    }

    setKnobColour (knobColour);

    if ((bool) d.getAttribute ("midpoint"))
        midpointMode = true;

    widthMapping = (bool) d.getAttribute ("midpointHackForWidth");
    levelMapping = (bool) d.getAttribute ("midpointHackForLevel");

    const auto node = d.getAttributeNode (valueAttribute);
    const double minimum = node.getProperty ("min", 0.0);
    const double maximum = node.getProperty ("max", 0.0);
    const double skew = node.getProperty ("skew", 0.0);

    // An unbound knob reads all of these as 0; an empty range or a zero skew
    // would make every position NaN, so the slider's own stay then.
    if (maximum > minimum)
        setRange (minimum, maximum, 0.0);

    // A double-click, or a single click with Alt held, returns the knob to this value.
    setDoubleClickReturnValue (true, node.getProperty ("defaultvalue", 0.0), juce::ModifierKeys::altModifier);

    if (skew > 0.0)
        setSkewFactor (skew, false);

    if ((bool) d.getAttribute ("db"))
        dbMode = true;
}

void XciKnobVexamond::startedDragging()
{
    ovf::beginControlGesture (config.gestures, definition->getParameterIndex (valueAttribute));
}

void XciKnobVexamond::stoppedDragging()
{
    ovf::endControlGesture (config.gestures, definition->getParameterIndex (valueAttribute));
}

void XciKnobVexamond::valueChanged()
{
    // Single precision is what the host parameter holds.
    definition->setAttributeValue (valueAttribute, (double) (float) getValue());
}

// Both halves of the travel are linear and meet at value 1. With the width mapping 0.25 gives 0.5,
// 0.75 gives 2 and 1 gives 3; with the level mapping 0.75 gives 3 and 1 gives 5. The width mapping
// wins if both flags are set. Neither consults the slider's range or skew, so the range has to
// match these ends.
double XciKnobVexamond::proportionOfLengthToValue (double p)
{
    if (widthMapping)
        return p < 0.5 ? 2.0 * p : ((p - 0.5) + p - 0.5) * 2.0 + 1.0;

    if (levelMapping)
        return p < 0.5 ? 2.0 * p : (p - 0.5) * 4.0 * 2.0 + 1.0;

    return VexamondKnob::proportionOfLengthToValue (p);
}

// Must stay the exact inverse of proportionOfLengthToValue, or the knob would jump when dragged:
// width value 2 gives 0.25 + 0.5 = 0.75, and level value 3 gives the same position.
double XciKnobVexamond::valueToProportionOfLength (double v)
{
    if (widthMapping)
        return v < 1.0 ? 0.5 * v : (v - 1.0) * 0.25 + 0.5;

    if (levelMapping)
        return v < 1.0 ? 0.5 * v : (v - 1.0) * 0.125 + 0.5;

    return VexamondKnob::valueToProportionOfLength (v);
}
