#pragma once

#include "PresetNamePulse.h"
#include "PresetTopBar.h"

#include <array>
#include <functional>

namespace ovf
{
namespace ovf
{

class XmlTopBar;

/** A text button of the framework's top bar, drawn in greys in a column of
    the bar. */
class TbItem : public juce::Button
{
public:
    using ClickFunction = std::function<void (juce::ModifierKeys)>;

    TbItem (const juce::String& text, int itemNumber, XmlTopBar* owner, ClickFunction onClick);

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    using juce::Button::clicked;
    void clicked (const juce::ModifierKeys& modifiers) override;

    void setEmphasised (bool shouldBeEmphasised) noexcept { emphasised = shouldBeEmphasised; }
    bool isEmphasised() const noexcept { return emphasised; }
    int getItemNumber() const noexcept { return itemNumber; }

    /** The text colour for the highlight state and emphasis. */
    juce::Colour getTextColour (bool isHighlighted) const;

    static constexpr juce::uint32 itemBackground = 0xff2b2b2b;

protected:
    /** Fills the item and sets the text colour and font. */
    void setUpGraphics (juce::Graphics& g, bool isHighlighted) const;

    XmlTopBar* owner;
    int margin = 2;
    juce::Font font;
    ClickFunction onClick;
    bool emphasised = false;
    int itemNumber;
};

/** The item background only. */
class TbLogo : public TbItem
{
public:
    explicit TbLogo (XmlTopBar* owner);

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

/** The preset name; a new name flashes brighter and fades back. */
class TbName : public TbItem
{
public:
    explicit TbName (XmlTopBar* owner);

    /** Takes the name to display; the component keeps its own name. */
    void setName (const juce::String& newName) override;

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    const juce::String& getDisplayedName() const noexcept { return namePulse.getName(); }
    float getPulse() const noexcept { return namePulse.getPulse(); }
    bool isPulsing() const noexcept { return namePulse.isPulsing(); }

    /** The name's colour at the current pulse. */
    juce::Colour getNameColour() const;

private:
    ::ovf::PresetNamePulse namePulse {[this] { repaint(); }};
};

/** A previous or next arrow, always shown. */
class TbNextPrev : public TbItem
{
public:
    TbNextPrev (bool previous, XmlTopBar* owner, ClickFunction onClick);

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    bool isPrevious() const noexcept { return direction == 1; }

private:
    int direction;
};

/** The framework's top bar: logo, preset name, previous and next, load,
    save and menu in fixed columns, acting on the "plugin_presets" target. */
class XmlTopBar : public ::ovf::PresetTopBar
{
public:
    enum ItemNumber
    {
        logoColumn = 0,
        nameColumn = 1,
        previousColumn = 2,
        nextColumn = 3,
        menuColumn = 4,
        loadColumn = 5,
        saveColumn = 6
    };

    explicit XmlTopBar (const ObjConfig& config);
    ~XmlTopBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void onLoad();

    /** Pops the top-bar menu up at the menu item. */
    void showMenu (juce::ModifierKeys modifiers);

    /** The framework grey at a brightness: 0.1, 0.2, 0.6 or 0.8. */
    juce::Colour getShade (int index) const noexcept { return shades[(size_t) index]; }

    int getItemHeight() const noexcept { return itemHeight; }

    TbItem& getItem (int itemNumber) const;
    TbName& getNameItem() const noexcept { return *nameItem; }
    TbItem& getLoadItem() const noexcept { return *loadItem; }
    TbItem& getMenuItem() const noexcept { return *menuItem; }

private:
    void showPresetName (const juce::String& name) override;

    std::array<double, 7> columnWidths {{155.0, 0.0, 25.0, 25.0, 40.0, 50.0, 50.0}};
    std::array<juce::Colour, 4> shades;
    int itemHeight = 0;
    juce::OwnedArray<TbItem> items; // logo, name, previous, next, load, save, menu
    TbItem* loadItem = nullptr;
    TbName* nameItem = nullptr;
    TbItem* menuItem = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XmlTopBar)
};

} // namespace ovf
} // namespace ovf
