#pragma once

#include "Vexamond3DButton.h"

/** The widget of type "VexamondImageButton": a toggle drawn as one half of a
    two-state button image ("off" above, "on" below), bound to a store value
    through "value". */
class VexamondImageButton : public ovf::XmlComponentInterface,
                            public juce::Button::Listener,
                            public juce::Button
{
public:
    explicit VexamondImageButton (const ovf::ObjConfig& config);
    ~VexamondImageButton() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;

    void buttonClicked (juce::Button*) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    /** Index 0 the "off" half, index 1 the "on" half; empty before configure. */
    const juce::Array<juce::Image>& getImages() const noexcept { return images; }
    const BoundToggleState& getToggleBinding() const noexcept { return binding; }

private:
    void loadImages (const juce::String& resourceName);

    BoundToggleState binding;
    juce::Array<juce::Image> images;

    JUCE_DECLARE_NON_COPYABLE (VexamondImageButton)
};
