#pragma once

#include "VexamondKnob.h"

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** The widget of type "VexamondKnob": a product knob bound through its
    "value" attribute to a store value, usually a host parameter, whose drags
    hold the parameter's change gesture. Two optional value mappings put a
    chosen value at the middle of the travel: the width mapping (1 in 0 to 3)
    and the level mapping (1 in 0 to 5). */
class XciKnobVexamond : public VexamondKnob, public ovf::XmlComponentInterface
{
public:
    explicit XciKnobVexamond (const ovf::ObjConfig& config);
    ~XciKnobVexamond() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    /** Takes a value that reached the bound store location. */
    void applyStoreValue (const juce::var& value);

    bool widthMapping = false;
    bool levelMapping = false;

private:
    JUCE_DECLARE_NON_COPYABLE (XciKnobVexamond)
};
