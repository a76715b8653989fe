#pragma once

#include "../../lookandfeel/Borders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ovf
{

/** The small round switch on a panel's title tab. */
class OnOffPanelButton : public juce::Button
{
public:
    OnOffPanelButton();

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

/** A panel's title tab: its name, optionally led by a close button, a coloured
    lamp and an on/off switch. A master panel lines the tabs of its panels up
    as a row and shows which one is selected. */
class PanelTab : public juce::Button, public juce::Button::Listener
{
public:
    PanelTab();
    ~PanelTab() override;

    /** Sets the text and lays the tab out: buttons and lamp from the left, then
        the text; the tab's width follows, its position and height stay. */
    void setText (const juce::String& text);

    void setShowCloseButton (bool show);
    void setShowOnOffButton (bool show);

    /** A colour name JUCE does not know gives a white lamp. */
    void setLamp (bool shown, const juce::String& colourName);

    /** Sets the left corners; the right ones are always square at the top and
        round at the bottom. */
    void setCorners (bool topLeft, bool bottomLeft);

    void setOnOffState (bool on);

    void setSelected (bool shouldBeSelected) { selected = shouldBeSelected; }
    bool isSelected() const noexcept { return selected; }

    juce::Button* getCloseButton() const noexcept { return closeButton.get(); }
    juce::Button* getOnOffButton() const noexcept { return onOffButton.get(); }
    bool isLampShown() const noexcept { return lampShown; }
    juce::Rectangle<int> getLampBounds() const noexcept { return lampBounds; }
    juce::Colour getLampColour() const noexcept { return lampColour; }
    juce::Rectangle<int> getTextBounds() const noexcept { return textBounds; }

    std::function<void()> onTabClicked;
    std::function<void (bool)> onOnOffClicked;
    std::function<void()> onCloseClicked;

    void buttonClicked (juce::Button* button) override;
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void colourChanged() override { repaint(); }

private:
    void layOut();

    bool topLeftRound = true, topRightRound = false, bottomLeftRound = false, bottomRightRound = true;
    bool selected = true;
    bool lampShown = false;
    juce::Rectangle<int> lampBounds;
    juce::Colour lampColour {0};
    juce::Font font;
    juce::Rectangle<int> textBounds;
    std::unique_ptr<CloseButton> closeButton;
    std::unique_ptr<OnOffPanelButton> onOffButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelTab)
};

} // namespace ovf
