/*
 * Shows the current destination as a word and lets a click choose another from an asynchronous
 * menu. The choice goes from clicked through handleMenuResult into the definition's "p_mod_dest_a"
 * attribute. The button's own destination is not touched on that path, so the painted word changes
 * only when setDestination is called.
 */
#include "VexamondModMatrix.h"

VexamondModMatrix::VexamondModMatrix (const ovf::ObjConfig& buildContext, ovf::UiDefinition& panelDefinition,
                                      int initialDestination)
    : juce::Button ({}), config (buildContext), definition (panelDefinition), destination (initialDestination)
{
}

void VexamondModMatrix::setDestination (int newDestination)
{
    destination = newDestination;
    repaint();
}

juce::String VexamondModMatrix::getDestinationText (int value)
{
    const char* const texts[] = {"WIDTH", "ROTATE", "PAN"};
    return juce::isPositiveAndBelow (value, 3) ? texts[value] : "";
}

juce::PopupMenu VexamondModMatrix::createMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (panItem, "PAN");
    menu.addItem (rotationItem, "ROTATION");
    menu.addItem (widthItem, "WIDTH");
    return menu;
}

void VexamondModMatrix::handleMenuResult (int itemId)
{
    // Indexed by item id minus one, which turns menu order into stored values: PAN has id 1, so
    // values[0] writes 2.
    const int values[] = {2, 1, 0};

    if (itemId >= panItem && itemId <= widthItem)
        definition.setAttributeValue ("p_mod_dest_a", values[itemId - panItem]);
}

void VexamondModMatrix::paintButton (juce::Graphics& g, bool, bool)
{
    g.setFont (juce::Font (fonts->regular).withHeight (11.0f));
    g.setColour (juce::Colour (0xfff0b664));
    g.drawText (getDestinationText (destination), getLocalBounds(), juce::Justification::centredLeft, true);
}

void VexamondModMatrix::clicked()
{
    auto options = juce::PopupMenu::Options().withTargetComponent (this);

    if (auto* parent = getParentComponent())
        if (auto* grandparent = parent->getParentComponent())
            options = options.withParentComponent (grandparent);

    // The menu call returns before a choice is made, so the button may be deleted while the menu
    // is open; the safe pointer then reads null and the result is dropped.
    juce::Component::SafePointer<VexamondModMatrix> safeThis (this);
    createMenu().showMenuAsync (options,
                                [safeThis] (int result)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->handleMenuResult (result);
                                });
}
