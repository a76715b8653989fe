/*
 * Keeps a list of labelled values with at most one selected, and offers it as a drop-down menu. A
 * click opens the menu, whose answer becomes an index, then a stored selection, a new button
 * caption and finally a call to the change function. Selecting from code takes the same path
 * without that last call, so an owner can load a value without hearing it back.
 */
#include "SimpleComboBox.h"

namespace ovf
{

MultiSelectionControl::~MultiSelectionControl()
{
    changeFunction = nullptr;
    selectedValue = juce::var();
    options.clear();
}

void MultiSelectionControl::setOptions (juce::Array<Option> newOptions)
{
    options = std::move (newOptions);
    // The old index means nothing in the new list, so the selection is cleared; the change
    // function is not told.
    selectIndex (-1);
}

void MultiSelectionControl::setChangeFunction (std::function<void (const juce::var&)> function)
{
    changeFunction = std::move (function);
}

bool MultiSelectionControl::selectByValue (const juce::var& value)
{
    for (int i = 0; i < options.size(); ++i)
        if (options.getReference (i).value == value)
        {
            selectIndex (i);
            return true;
        }
    return false;
}

void MultiSelectionControl::chooseIndex (int index)
{
    if (! juce::isPositiveAndBelow (index, options.size()))
        return;
    selectIndex (index);
    // Choosing the option that is already selected reports its value again.
    if (changeFunction)
        changeFunction (selectedValue);
}

void MultiSelectionControl::selectIndex (int index)
{
    // Index and value are both set before the hook runs, because selectionChanged reads them back.
    // Any index outside the list becomes -1 with a void value.
    selectedIndex = juce::isPositiveAndBelow (index, options.size()) ? index : -1;
    selectedValue = selectedIndex >= 0 ? options.getReference (selectedIndex).value : juce::var();
    selectionChanged();
}

//==============================================================================
SimpleComboBox::SimpleComboBox()
{
    addAndMakeVisible (button);
    button.addListener (this);
}

SimpleComboBox::~SimpleComboBox()
{
    button.removeListener (this);
}

void SimpleComboBox::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    const auto& choices = getOptions();
    for (int i = 0; i < choices.size(); ++i)
        menu.addItem (i + 1, choices.getReference (i).label, true, i == getSelectedIndex());

    // The menu answers later, when this box may already be deleted; the safe pointer is null by
    // then.
    juce::Component::SafePointer<SimpleComboBox> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                        [safeThis] (int result)
                        {
                            if (safeThis != nullptr)
                                safeThis->handleMenuResult (result);
                        });
}

void SimpleComboBox::handleMenuResult (int itemId)
{
    if (itemId > 0)
        chooseIndex (itemId - 1);
}

void SimpleComboBox::selectionChanged()
{
    const int index = getSelectedIndex();
    button.setButtonText (index >= 0 ? getOptions().getReference (index).label : juce::String());
}

void SimpleComboBox::resized()
{
    // The button draws through this control's look.
    button.setLook (&getLook());
    // Look and background flag reach the button only here, so changing either on this control
    // shows after the next resize.
    button.setDrawBackground (getDrawBackground());
    button.setBounds (getLocalBounds());
}

} // namespace ovf
