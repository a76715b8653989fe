#pragma once

#include "LookResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The two text greys of the product's colour scheme (the framework's own
    before a product is registered). */
extern const juce::Colour& standardGrey;
extern const juce::Colour& brightGrey;

/** Text of released text buttons: 0xff2e2d2c at 0.7 brightness. */
extern const juce::Colour darkButtonText;
/** The meters' and goniometers' plot colour: 0xffa08020 at 1.5 brightness. */
extern const juce::Colour amber;

/** The framework's dark look, shared by every window of the module. Fonts
    named after JUCE's default sans-serif face or the framework face are set in
    the embedded Open Sans, and "FontAwesome" in the embedded icon font, as
    long as this look-and-feel is JUCE's default one. */
class LookAndFeelOV : public juce::LookAndFeel_V3
{
public:
    LookAndFeelOV();
    ~LookAndFeelOV() override;

    /** Makes this the default of the module's windows. Message thread. */
    void makeDefault();

    /** Sets the framework's colours, overwriting any change made since. */
    void applyColourScheme();

    /** "Segoe UI" Bold 12: the name the framework asks for everywhere. */
    static juce::Font getFrameworkFont();

    /** The framework's text box for sliders; also used by look-and-feels that
        do not derive from this one. */
    static juce::Label* createSliderTextBoxFor (juce::Slider& slider);

    LookResources& getLookResources() const noexcept { return *lookResources; }

    /** A slider's text box: it leaves the mouse wheel alone, as JUCE's does. */
    class SliderLabelComp : public juce::Label
    {
    public:
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    };

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                                     juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, const juce::Slider::SliderStyle,
                                juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;

    void drawPropertyPanelSectionHeader (juce::Graphics&, const juce::String& name, bool isOpen, int width,
                                         int height) override;
    void drawPropertyComponentBackground (juce::Graphics&, int width, int height,
                                          juce::PropertyComponent&) override;
    void drawPropertyComponentLabel (juce::Graphics&, int width, int height,
                                     juce::PropertyComponent&) override;
    juce::Rectangle<int> getPropertyComponentContentPosition (juce::PropertyComponent&) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;

    /** The mark of the control that has the keyboard focus: a thin rounded
        frame in ovf::brightGrey just inside the control's bounds. */
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent (juce::Component&) override;

private:
    bool madeDefault = false;
    SharedLookResources lookResources;

    JUCE_DECLARE_NON_COPYABLE (LookAndFeelOV)
};

using SharedLookAndFeel = juce::SharedResourcePointer<LookAndFeelOV>;

/** The framework font at height 12 + delta. */
juce::Font getStandardFont (float delta);

/** Sets a vertical gradient from the colour at the area's top to the colour
    at 0.8 brightness at its bottom; the caller fills afterwards. */
void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);

} // namespace ovf
