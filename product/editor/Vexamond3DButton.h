#pragma once

#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/xci/XmlComponentInterface.h>

/** A raised toggle: a face in its colour when on, light grey when off, with
    its text in capitals and a soft shadow below and to the right that
    disappears while the button is pressed. */
class Vexamond3DButton : public juce::Button
{
public:
    Vexamond3DButton();
    ~Vexamond3DButton() override;

    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept { return colour; }

    /** The face: the button's bounds less a 10-pixel margin on the right and at
        the bottom, which only the shadow covers. */
    static juce::Rectangle<int> getFaceArea (int width, int height);

    const juce::Image& getShadowImage() const noexcept { return shadow; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void updateShadow (int width, int height);

    SharedEmbeddedFonts fonts;
    juce::Colour colour {0xff4682b4};
    juce::Image shadow;

    JUCE_DECLARE_NON_COPYABLE (Vexamond3DButton)
};

/** Applies the attributes the store-bound toggles share: the "value" handler
    (a toggle, or one of a radio group when a group value is set) and the
    "enable" look. */
struct BoundToggleState
{
    bool hasGroupValue = false;
    int groupValue = 1;

    /** Reads "button_group_value": empty keeps the button a plain toggle. */
    void readGroupValue (const ovf::UiDefinition& definition);
    bool isOnFor (const juce::var& storedValue) const;
    /** What a click that left the button in that state writes. */
    juce::var valueToWrite (bool isOn) const;

    /** Registers the "value" and "enable" handlers for the button. */
    void registerHandlers (ovf::UiDefinition& definition, juce::Button& button);
};

/** The widget of type "XciVexamond3DButton": a 3D button bound to a store
    value through "value". */
class XciVexamond3DButton : public ovf::XmlComponentInterface, public Vexamond3DButton
{
public:
    explicit XciVexamond3DButton (const ovf::ObjConfig& config);
    ~XciVexamond3DButton() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;
    void clicked() override;

    const BoundToggleState& getToggleBinding() const noexcept { return binding; }

private:
    BoundToggleState binding;

    JUCE_DECLARE_NON_COPYABLE (XciVexamond3DButton)
};
