#pragma once

#include "DelayedCallbacks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** A shaped push button with a light-emitting indicator. Its owner fills the
    style record; paths and gradients follow it at the next resize. */
class PushButton : public juce::Button, public DelayedCallbacks
{
public:
    enum Shape
    {
        rectangle = 0,
        roundedRectangle,
        triangleLeft,
        triangleRight,
        tagLeft,
        tagRight,
        roundedEndLeft,
        roundedEndRight
    };

    enum LedStyle
    {
        noLed = 0,
        roundLampLeft,
        barAbove,
        litText
    };

    struct Style
    {
        juce::Colour highlightTextColour;
        juce::Colour textColour;
        juce::Colour edgeColour {0xff000000};
        juce::Colour bodyColour {juce::Colour (0xff555555).withBrightness (0.5f)};
        juce::Colour ledColour {0xffffff00};
        int shape = roundedRectangle;
        juce::Font font {juce::Font::getDefaultSansSerifFontName(), "Bold", 12.5f};
        int ledStyle = barAbove;
        bool flashing = false;
    };

    PushButton();
    ~PushButton() override;

    Style& getStyle() noexcept { return style; }
    const Style& getStyle() const noexcept { return style; }

    /** Blinks the lit indicator every 250 ms while on. */
    void setFlashing (bool shouldFlash);
    int getFlashCounter() const noexcept { return flashCounter; }

    /** Lights the indicator as if the button were on. */
    void setForceLit (bool shouldBeLit);

    /** Whether the indicator is drawn lit right now. */
    bool isLit() const;

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
    void resized() override;

    /** Draws the caption: a first word above the rest, or one line with "_"
        shown as spaces. The colour is already set. */
    virtual void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area);

private:
    void updateFlashing();
    void advanceFlash();

    int flashCallbackId = -1;
    Style style;

    juce::Path shapePath, insetPath1, insetPath2, indicatorPath;
    juce::Rectangle<float> indicatorBounds, textArea;
    juce::ColourGradient releasedGradient, pressedGradient;
    float aspect = 1.0f;

    int flashCounter = 0;
    bool forceLit = false;

    JUCE_DECLARE_NON_COPYABLE (PushButton)
};

} // namespace ovf
