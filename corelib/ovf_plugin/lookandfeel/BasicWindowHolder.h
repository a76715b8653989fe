#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** Draws the icon font's "times" glyph centred in the area. */
void drawCloseGlyph (juce::Graphics& g, juce::Rectangle<float> area);

/** An in-editor window: a frame with a title bar and a close button around
    a component held inside. It fades in when shown and out when hidden.
    The owner adds the held component as a child of the holder, sets it,
    the title and the preferred content size, then calls resized(). */
class BasicWindowHolder : public juce::Component, private juce::Button::Listener
{
public:
    class CloseButton : public juce::Button
    {
    public:
        CloseButton();
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    BasicWindowHolder();
    ~BasicWindowHolder() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** Fades in (150 ms) and takes the focus when shown; fades out (200 ms)
        when hidden while on screen. */
    void setVisible (bool shouldBeVisible) override;

    juce::String title {"Window"};
    juce::Component* heldComponent = nullptr; // not owned
    int preferredWidth = -1;                  // -1: none; the window fills the holder
    int preferredHeight = -1;

    juce::Rectangle<int> getTitleBarBounds() const noexcept { return titleBar; }
    juce::Rectangle<int> getFrameBounds() const noexcept { return frame; }
    juce::Rectangle<int> getContentBounds() const noexcept { return content; }
    CloseButton& getCloseButton() noexcept { return closeButton; }

    /** The colour of the frame and the title text (0xff2e2d2c by default). */
    void setFrameColour (juce::Colour colour);
    juce::Colour getFrameColour() const noexcept { return frameColour; }

private:
    void buttonClicked (juce::Button* button) override;

    bool settingVisibility = false;
    juce::Rectangle<int> titleBar, frame, content;
    int outerMargin = 15;
    float borderThickness = 1.0f;
    int innerSpacing = 10;
    int titleBarHeight = 20;
    CloseButton closeButton;
    juce::ComponentAnimator animator;
    juce::Colour frameColour {0xff2e2d2c};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasicWindowHolder)
};

} // namespace ovf
