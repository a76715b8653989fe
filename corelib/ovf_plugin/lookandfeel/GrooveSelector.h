#pragma once

#include "PlainButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

/** A rhythmic grid: how many steps fill a 4/4 bar, how far the second step of
    each pair is pushed late (0.5 is straight, 2/3 a triplet shuffle), and the
    length of a step and of the note played on it, in beats. */
struct Groove
{
    juce::String name;
    juce::String label;
    int steps = 16;
    float swing = 0.5f;
    float stepLength = 0.25f;
    float noteLength = 0.25f;

    bool operator== (const Groove& other) const noexcept;
    bool operator!= (const Groove& other) const noexcept { return ! operator== (other); }
};

/** A menu of groove presets beside a slider that sets the chosen groove's
    swing. Choosing a preset copies it, shows its label and swing and reports
    the groove through the change function; so does moving the slider. */
class GrooveSelector : public juce::Component, public juce::Button::Listener, public juce::Slider::Listener
{
public:
    static constexpr double minimumSwing = 0.5;
    static constexpr double maximumSwing = 0.75;

    GrooveSelector();
    ~GrooveSelector() override;

    /** Straight and swung eighths and sixteenths, and both triplet grids. */
    static const juce::Array<Groove>& getPresets();

    /** The preset at the index; straight sixteenths ("1/16") for an index
        outside the list. */
    static Groove getPreset (int index);

    /** Shows the groove without reporting it. */
    void setGroove (const Groove& newGroove);
    const Groove& getGroove() const noexcept { return groove; }

    void setChangeFunction (std::function<void (const Groove&)> function)
    {
        changeFunction = std::move (function);
    }

    /** The menu's answer: item id = preset index + 1, 0 when it was dismissed. */
    void handleMenuResult (int itemId);

    /** The presets as menu items, the one matching the groove ticked. */
    juce::PopupMenu createMenu() const;

    juce::Button& getMenuButton() noexcept { return menuButton; }
    juce::Slider& getSwingSlider() noexcept { return swingSlider; }

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void resized() override;

private:
    void refreshDisplay();
    void reportChange();

    Groove groove = getPreset (-1);
    std::function<void (const Groove&)> changeFunction;
    TextButtonWithDropDownArrow menuButton {"groove"};
    juce::Slider swingSlider {juce::Slider::LinearHorizontal, juce::Slider::NoTextBox};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrooveSelector)
};

} // namespace ovf
