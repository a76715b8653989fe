#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

class XmlComponentInterface;

/** The properties window's content: a widget's name, size and position. Width
    and height edits resize the live component; the other rows only show. The
    window may outlive the editor, so the component is watched and a deleted
    one is left alone. Message thread only. */
class ComponentPropertiesEditor : public juce::Component, private juce::Value::Listener
{
public:
    explicit ComponentPropertiesEditor (XmlComponentInterface& widget);
    ~ComponentPropertiesEditor() override;

    juce::Value& getNameValue() noexcept { return nameValue; }
    juce::Value& getWidthValue() noexcept { return widthValue; }
    juce::Value& getHeightValue() noexcept { return heightValue; }
    juce::Value& getXValue() noexcept { return xValue; }
    juce::Value& getYValue() noexcept { return yValue; }
    juce::PropertyPanel& getPanel() noexcept { return panel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueChanged (juce::Value& value) override;

    juce::Value nameValue, widthValue, heightValue, xValue, yValue;
    juce::PropertyPanel panel;
    XmlComponentInterface& widget;
    juce::Component::SafePointer<juce::Component> component;

    JUCE_DECLARE_NON_COPYABLE (ComponentPropertiesEditor)
};

} // namespace ovf
