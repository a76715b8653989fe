#pragma once

#include "../lookandfeel/LabelledComponent.h"
#include "../lookandfeel/SliderBase.h"
#include "ControlGestures.h"
#include "ObjConfig.h"
#include "UiDefinition.h"

namespace ovf
{

/** A slider of class SliderType tied to one bound attribute of a panel's
    definition: its range, default and skew come from the attribute's node,
    every value change is written to the store, store changes move it, and a
    drag holds the host change gesture of the attribute's parameter. A caption
    can be given to its LabelledComponent part. Message thread only. */
template <typename SliderType>
class PluginParameterKnob : public juce::Slider::Listener, public SliderType, public LabelledComponent
{
public:
    /** The build context and definition must outlive the knob. */
    PluginParameterKnob (const juce::String& componentName, const ObjConfig& buildContext,
                         UiDefinition& panelDefinition, const juce::String& attributeName)
        : SliderType(), LabelledComponent (static_cast<juce::Component&> (*this)), config (&buildContext),
          definition (&panelDefinition), attribute (attributeName)
    {
        this->setName (componentName);
        this->addListener (this);

        const auto node = definition->getAttributeNode (attribute);
        const double minimum = node.getProperty ("min", 0.0);
        const double maximum = node.getProperty ("max", 0.0);
        const double skew = node.getProperty ("skew", 0.0);

        // An attribute without a usable range or skew keeps the slider's own:
        // an empty range or a zero skew would make every position NaN.
        if (maximum > minimum)
            this->setRange (minimum, maximum, 0.0);

        this->setDoubleClickReturnValue (true, node.getProperty ("defaultvalue", 0.0),
                                         juce::ModifierKeys::altModifier);

        if (skew > 0.0)
            this->setSkewFactor (skew, false);

        // The definition keeps the handler after a panel replaces this knob.
        juce::Component::SafePointer<juce::Component> self (this);
        definition->registerAttributeHandler (
            attribute,
            [self] (const juce::var& value)
            {
                if (auto* knob = dynamic_cast<PluginParameterKnob*> (self.getComponent()))
                    knob->setValue (finiteOrCurrentValue (*knob, (double) value),
                                    juce::sendNotificationAsync);
            });
    }

    ~PluginParameterKnob() override { this->removeListener (this); }

    void sliderValueChanged (juce::Slider*) override
    {
        definition->setAttributeValue (attribute, this->getValue());
    }

    void sliderDragStarted (juce::Slider*) override
    {
        beginControlGesture (config->gestures, definition->getParameterIndex (attribute));
    }

    void sliderDragEnded (juce::Slider*) override
    {
        endControlGesture (config->gestures, definition->getParameterIndex (attribute));
    }

    const juce::String& getAttributeName() const noexcept { return attribute; }

private:
    const ObjConfig* config;
    UiDefinition* definition;
    juce::String attribute;

    JUCE_DECLARE_NON_COPYABLE (PluginParameterKnob)
};

} // namespace ovf
