/*
 * Binds JUCE buttons and sliders to attributes of a UiDefinition in both directions, as templates
 * over the widget type. A store change arrives in the handler registered by the constructor and
 * sets the widget; a user's change arrives in the JUCE listener callback and is written with
 * setAttributeValue. The definition is held by reference, so it must outlive the widget.
 */
#pragma once

#include <ovf_plugin/xci/UiDefinition.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** A button whose toggle state is a bound attribute of its panel's definition:
    the store value 1 shows it on, anything else off, and a click writes 1.0
    or 0.0. The store handler outlives no button: it holds it weakly. */
template <typename ButtonType> class StoreBoundButton : public juce::Button::Listener, public ButtonType
{
public:
    template <typename... ButtonArgs>
    StoreBoundButton (ovf::UiDefinition& definitionToUse, const juce::String& attributeName,
                      ButtonArgs&&... buttonArgs)
        : ButtonType (std::forward<ButtonArgs> (buttonArgs)...), definition (definitionToUse),
          attribute (attributeName)
    {
        /* The explicit this is needed because the base is a template parameter, whose members
           plain name lookup does not find. */
        this->addListener (this);

        /* The destructor does not unregister the handler, so the handler needs a pointer that
           turns null when the button is deleted. */
        juce::Component::SafePointer<StoreBoundButton> safeThis (this);
        definition.registerAttributeHandler (attribute,
                                             [safeThis] (const juce::var& value)
                                             {
                                                 /* The comparison is exact, so 0.5 and 2 both show
                                                    the button off. Without a notification the store's
                                                    own change does not run buttonClicked and get
                                                    written back. */
                                                 if (safeThis != nullptr)
                                                     safeThis->setToggleState ((float) value == 1.0f,
                                                                               juce::dontSendNotification);
                                             });
    }

    ~StoreBoundButton() override { this->removeListener (this); }

    void buttonClicked (juce::Button*) override
    {
        /* Writes the state as it stands after the click. This class does not turn on toggling by
           click, so ButtonType or the code using it must. */
        definition.setAttributeValue (attribute, this->getToggleState() ? 1.0 : 0.0);
    }

private:
    ovf::UiDefinition& definition;
    juce::String attribute;
};

/** A slider whose value is a bound attribute of its panel's definition, with
    the range, double-click default and skew the attribute's node gives. */
template <typename SliderType> class StoreBoundKnob : public juce::Slider::Listener, public SliderType
{
public:
    template <typename... SliderArgs>
    StoreBoundKnob (const juce::String& componentName, ovf::UiDefinition& definitionToUse,
                    const juce::String& attributeName, SliderArgs&&... sliderArgs)
        : SliderType (std::forward<SliderArgs> (sliderArgs)...), definition (definitionToUse),
          attribute (attributeName)
    {
        this->setName (componentName);
        this->addListener (this);

        const auto node = definition.getAttributeNode (attribute);
        /* A property the node lacks converts to 0, so a node without a range gives 0 and 0, and
           the test below leaves the slider's range alone. */
        const auto minimum = (double) node.getProperty ("min"), maximum = (double) node.getProperty ("max");
        const auto skew = (double) node.getProperty ("skew");

        if (maximum > minimum)
            this->setRange (minimum, maximum, 0.0);

        /* The modifier also makes a single alt-click return to the default. */
        this->setDoubleClickReturnValue (true, (double) node.getProperty ("defaultvalue"),
                                         juce::ModifierKeys::altModifier);

        /* A skew of 0 counts as not given. With a range of 0 to 100, a skew of 0.5 puts 25 at half
           travel. */
        if (skew > 0.0)
            this->setSkewFactor (skew, false);

        juce::Component::SafePointer<StoreBoundKnob> safeThis (this);
        definition.registerAttributeHandler (attribute,
                                             [safeThis] (const juce::var& value)
                                             {
                                                 /* This does notify, so sliderValueChanged runs later
                                                    and writes back the value as the slider's range
                                                    limited it. Setting the value the slider already
                                                    has sends nothing, which stops the echo. */
                                                 if (safeThis != nullptr)
                                                     safeThis->setValue ((double) value,
                                                                         juce::sendNotificationAsync);
                                             });
    }

    ~StoreBoundKnob() override { this->removeListener (this); }

    void sliderValueChanged (juce::Slider*) override
    {
        definition.setAttributeValue (attribute, this->getValue());
    }

private:
    ovf::UiDefinition& definition;
    juce::String attribute;
};
