/*
 * Offers a list of named options in a pop-up menu and writes the chosen option's value to the
 * bound attribute. configure fills the menu and two parallel arrays, names and values, in which an
 * option's index equals its menu item id. A choice travels from buttonClicked through the
 * asynchronous menu to handleMenuResult, while onValueAttribute maps a bound value back to an
 * index.
 */
#include "XmlLowkeyMenu.h"

#include "../../lookandfeel/LookAndFeelOV.h"
#include "../XciFactoryMap.h"

namespace ovf
{

namespace
{
const XciRegistration<XmlLowkeyMenu> registration ("lowkey_menu");
}

XmlLowkeyMenu::XmlLowkeyMenu (const ObjConfig& buildContext) : XmlComponentInterface (buildContext)
{
    menuButton.setButtonText ("LowKeyMenuButton");
    menuButton.addListener (this);
    definition->registerAttributeHandler ("value", [this] (const juce::var& v) { onValueAttribute (v); });
    definition->refreshBindings();
    addAndMakeVisible (caption);
    addAndMakeVisible (menuButton);
}

XmlLowkeyMenu::~XmlLowkeyMenu()
{
    // The value handler registered on the definition captures this, so the definition is let go
    // while the members that handler uses still exist.
    designer.reset();
    definition.reset();
    menuButton.removeListener (this);
}

void XmlLowkeyMenu::configure()
{
    // Built from scratch: a configure that runs again lists each option once.
    menu.clear();
    names.clear();
    values.clear();
    // Slot 0 is filled in both arrays but gets no menu item, because the pop-up menu reports 0
    // when it is dismissed. The first option therefore has id 1 and sits at index 1.
    values.add (juce::String());
    names.add ("None");

    const auto options = definition->getGuiTree().getChildWithName ("options");

    for (int i = 0; i < options.getNumChildren(); ++i)
    {
        const auto option = options.getChild (i);
        const auto text = option.getProperty ("option").toString();
        menu.addItem (i + 1, text, true, false);
        names.add (text);
        values.add (option.getProperty ("value"));
    }

    caption.setText (definition->getAttribute ("name").toString(), juce::dontSendNotification);
    caption.setTooltip (menuButton.getTooltip());
    caption.setFont (juce::Font (12.0f, juce::Font::plain));
    caption.setColour (juce::Label::textColourId, standardGrey);
    caption.setJustificationType (juce::Justification::centred);
}

void XmlLowkeyMenu::resized()
{
    const int w = getWidth(), h = getHeight();
    // The caption takes the bottom 16 pixels and the button the rest: at height 50 the button is
    // 34 high and the caption starts at y = 34. Below 16 the button's height stays at 0 instead of
    // going negative.
    caption.setBounds (0, h - 16, w, 16);
    menuButton.setBounds (0, 0, w, juce::jmax (0, h - 16));
}

void XmlLowkeyMenu::buttonClicked (juce::Button*)
{
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safe = juce::Component::SafePointer<XmlLowkeyMenu> (this)] (int itemId)
                        {
                            if (safe != nullptr)
                                safe->handleMenuResult (itemId);
                        });
}

void XmlLowkeyMenu::handleMenuResult (int itemId)
{
    // 0 lies within the range of names, so it needs its own test. With two options names holds
    // three entries, and only ids 1 and 2 pass.
    if (! juce::isPositiveAndBelow (itemId, names.size()) || itemId == 0)
        return;

    definition->setAttributeValue ("value", values[itemId]);
    menuButton.setButtonText (names[itemId]);
    menuButton.repaint();
}

void XmlLowkeyMenu::onValueAttribute (const juce::var& value)
{
    const bool displayValue = (bool) definition->getAttribute ("display_value");

    // The loop does not stop at a match, so among options with equal values the last one sets the
    // index. A value that matches none leaves both index and button text as they were.
    for (int i = 0; i < values.size(); ++i)
    {
        if (values.getReference (i) != value)
            continue;

        currentIndex = i;

        if (displayValue)
            menuButton.setButtonText (names[i]);

        menuButton.repaint();
    }
}

} // namespace ovf
