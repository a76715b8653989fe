#pragma once

#include "ObjConfig.h"
#include "UiDefinition.h"

#include <utility>

namespace ovf
{

/** A button of class ButtonType tied to one bound attribute of a panel's
    definition: a click writes 1.0 (on) or 0.0 (off), and the store value sets
    the toggle state (only exactly 1 shows it on). Whether a click flips the
    state is the button's own setting. Message thread only. */
template <typename ButtonType> class PluginParameterButton : public juce::Button::Listener, public ButtonType
{
public:
    /** The build context and definition must outlive the button; the further
        arguments construct the wrapped button. */
    template <typename... ButtonArguments>
    PluginParameterButton (const ObjConfig& buildContext, UiDefinition& panelDefinition,
                           const juce::String& attributeName, ButtonArguments&&... buttonArguments)
        : ButtonType (std::forward<ButtonArguments> (buttonArguments)...), config (&buildContext),
          definition (&panelDefinition), attribute (attributeName)
    {
        this->addListener (this);

        // The definition keeps the handler after a panel replaces this button.
        juce::Component::SafePointer<juce::Component> self (this);
        definition->registerAttributeHandler (
            attribute,
            [self] (const juce::var& value)
            {
                if (auto* button = dynamic_cast<PluginParameterButton*> (self.getComponent()))
                    button->setToggleState ((float) value == 1.0f, juce::dontSendNotification);
            });
    }

    ~PluginParameterButton() override { this->removeListener (this); }

    void buttonClicked (juce::Button*) override
    {
        definition->setAttributeValue (attribute, this->getToggleState() ? 1.0 : 0.0);
    }

private:
    const ObjConfig* config;
    UiDefinition* definition;
    juce::String attribute;

    JUCE_DECLARE_NON_COPYABLE (PluginParameterButton)
};

} // namespace ovf
