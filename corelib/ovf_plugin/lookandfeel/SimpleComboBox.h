#pragma once

#include "Look.h"
#include "PlainButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

/** A choice among labelled values, reported through a change function. */
class MultiSelectionControl
{
public:
    struct Option
    {
        juce::String label;
        juce::var value;
    };

    virtual ~MultiSelectionControl();

    void setOptions (juce::Array<Option> newOptions);
    const juce::Array<Option>& getOptions() const noexcept { return options; }

    void setChangeFunction (std::function<void (const juce::var&)> function);

    /** Selects the first option holding the value; false when none does. */
    bool selectByValue (const juce::var& value);
    int getSelectedIndex() const noexcept { return selectedIndex; }
    const juce::var& getSelectedValue() const noexcept { return selectedValue; }

protected:
    /** Selects the option at the index and reports its value. */
    void chooseIndex (int index);
    virtual void selectionChanged() {}

private:
    void selectIndex (int index);

    std::function<void (const juce::var&)> changeFunction;
    juce::var selectedValue;
    juce::Array<Option> options;
    int selectedIndex = -1;
};

/** A drop-down button listing the options in a menu (item ids 1 ... N). */
class SimpleComboBox : public juce::Component,
                       public MultiSelectionControl,
                       public juce::Button::Listener,
                       public juce::SettableTooltipClient,
                       public LookClient
{
public:
    SimpleComboBox();
    ~SimpleComboBox() override;

    /** The menu's answer: an item id, or 0 when it was dismissed. */
    void handleMenuResult (int itemId);

    juce::Button& getButton() noexcept { return button; }

    void buttonClicked (juce::Button*) override;
    void resized() override;

private:
    void selectionChanged() override;

    TextButtonWithDropDownArrow button {"combo"};
};

} // namespace ovf
