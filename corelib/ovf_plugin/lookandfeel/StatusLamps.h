#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

/** A column of captioned lamps of which one is lit at a time. */
class StatusLamps : public juce::Component
{
public:
    class Item : public juce::Button
    {
    public:
        Item (const juce::String& text, juce::Colour lampColour);

        juce::Colour getLampColour() const noexcept { return lampColour; }
        bool isLit() const noexcept { return lit; }
        void setLit (bool shouldBeLit);

        void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    private:
        juce::Colour lampColour;
        bool lit = false;
    };

    /** Replaces the items; none is lit afterwards. */
    void setItems (const juce::StringArray& texts, const juce::Array<juce::Colour>& colours);
    int getNumItems() const noexcept { return items.size(); }
    Item* getItem (int index) const noexcept { return items[index]; }

    /** Lights the item at the index and darkens the others. */
    void selectIndex (int index);
    int getSelectedIndex() const noexcept { return selectedIndex; }

    /** Called with the index of an item the user clicks. */
    std::function<void (int)> onItemClicked;

    void resized() override;

private:
    juce::OwnedArray<Item> items;
    int selectedIndex = -1;
};

} // namespace ovf
