#pragma once

#include "../../lookandfeel/LabelOV.h"
#include "../../lookandfeel/PlainButtons.h"
#include "../XmlComponentInterface.h"

namespace ovf
{

/** "lowkey_menu": a button with a drop-down arrow above a small caption. A
    click lists the options of the definition's "options" node; the chosen
    option's value is written to the bound "value". Index 0 is "None". */
class XmlLowkeyMenu : public juce::Button::Listener, public XmlComponentInterface, public juce::Component
{
public:
    explicit XmlLowkeyMenu (const ObjConfig& config);
    ~XmlLowkeyMenu() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;
    void resized() override;

    /** Shows the menu; the choice arrives at handleMenuResult. */
    void buttonClicked (juce::Button* button) override;

    /** What a menu choice does: 0 (dismissed) nothing, else the option of that item id. */
    void handleMenuResult (int itemId);

    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    const juce::StringArray& getNames() const noexcept { return names; }
    TextButtonWithDropDownArrow& getMenuButton() noexcept { return menuButton; }
    LabelOV& getCaption() noexcept { return caption; }
    int getCurrentIndex() const noexcept { return currentIndex; }

private:
    void onValueAttribute (const juce::var& value);

    LabelOV caption;
    TextButtonWithDropDownArrow menuButton {"LowKeyMenuButton"};
    juce::PopupMenu menu;
    juce::StringArray names;
    juce::Array<juce::var> values;
    int currentIndex = 0;

    JUCE_DECLARE_NON_COPYABLE (XmlLowkeyMenu)
};

} // namespace ovf
