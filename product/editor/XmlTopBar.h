#pragma once

#include <ovf_plugin/xci/PresetNamePulse.h>
#include <ovf_plugin/xci/PresetTopBar.h>
#include <resources/EmbeddedFonts.h>

#include <functional>
#include <memory>

class XmlTopBar;

/** Icon-font code points the top bar draws. */
namespace TopBarGlyph
{
constexpr int bars = 0xF0C9;
constexpr int floppyDisk = 0xF0C7;
constexpr int angleLeft = 0xF104;
constexpr int angleRight = 0xF105;
} // namespace TopBarGlyph

/** A button of the product's top bar: an icon or a text in the bar's greys,
    calling its function with the modifier keys of each click. */
class TbItem : public juce::Button
{
public:
    using ClickFunction = std::function<void (juce::ModifierKeys)>;

    TbItem (const juce::String& text, XmlTopBar* owner, ClickFunction onClick);
    TbItem (int glyph, XmlTopBar* owner, ClickFunction onClick);

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    using juce::Button::clicked;
    void clicked (const juce::ModifierKeys& modifiers) override;

    int getGlyph() const noexcept { return glyph; }

    static constexpr juce::uint32 normalColour = 0xff909090;
    static constexpr juce::uint32 highlightColour = 0xfff0f0f0;

protected:
    /** Colour and font shared by the items (the arrows choose their own). */
    void setUpGraphics (juce::Graphics& g, bool isHighlighted) const;

    int glyph = -1;
    XmlTopBar* owner;
    int margin = 2;
    ClickFunction onClick;
};

/** The preset name in capitals; a new name starts a short pulse. */
class TbName : public TbItem
{
public:
    TbName (XmlTopBar* owner, ClickFunction onClick);

    /** Takes the name to display; the component keeps its own name. */
    void setName (const juce::String& newName) override;

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    const juce::String& getDisplayedName() const noexcept { return namePulse.getName(); }
    float getPulse() const noexcept { return namePulse.getPulse(); }
    bool isPulsing() const noexcept { return namePulse.isPulsing(); }

private:
    ovf::PresetNamePulse namePulse {[this] { repaint(); }};
};

/** A previous or next arrow lying over an end of the name; it shows only
    while the mouse is over the name or an arrow. */
class TbNextPrev : public TbItem, private juce::Timer
{
public:
    /** previous: true for the left arrow. */
    TbNextPrev (bool previous, XmlTopBar* owner, ClickFunction onClick);

    void mouseEnter (const juce::MouseEvent& event) override;
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void timerCallback() override;

    bool isPrevious() const noexcept { return direction == 1; }

private:
    bool shouldShow() const;

    int direction;
};

/** A zero-width item kept for the layout. */
class TbLogo : public TbItem
{
public:
    explicit TbLogo (XmlTopBar* owner);

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

/** The word mark in light grey, at the right of a wide bar. */
class ProductLogo : public juce::Component
{
public:
    ProductLogo();

    void paint (juce::Graphics& g) override;
};

/** The product's top bar: menu icon, preset name with previous and next
    arrows, and save icon, all acting on the "plugin_presets" target. */
class XmlTopBar : public ovf::PresetTopBar
{
public:
    static constexpr juce::uint32 backgroundColour = 0xff3a3a3a;

    explicit XmlTopBar (const ovf::ObjConfig& config);
    ~XmlTopBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void onMenu (juce::ModifierKeys modifiers);
    void onName();

    /** Pops the product menu up at the menu icon. */
    void showMenu (juce::ModifierKeys modifiers);

    /** True while the mouse is over the name or either arrow. */
    bool isMouseOverPresetName() const;

    /** Repaints the name and the arrows lying over it. */
    void repaintPresetName();

    /** The items' text face: the product's condensed regular face at 16. */
    juce::Font getItemFont() const;

    /** Draws an icon of the icon font into the area in the current colour. */
    static void drawGlyph (juce::Graphics& g, int glyph, juce::Rectangle<float> area);

    TbName& getNameItem() const noexcept { return *nameItem; }
    TbItem& getMenuItem() const noexcept { return *menuItem; }
    TbItem& getSaveItem() const noexcept { return *saveItem; }
    TbNextPrev& getPreviousItem() const noexcept { return *previousItem; }
    TbNextPrev& getNextItem() const noexcept { return *nextItem; }
    TbLogo& getLogoItem() const noexcept { return *logoItem; }
    ProductLogo& getProductLogo() const noexcept { return *productLogo; }

private:
    void showPresetName (const juce::String& name) override;

    SharedEmbeddedFonts fonts;
    std::unique_ptr<TbName> nameItem;
    std::unique_ptr<TbItem> menuItem;
    std::unique_ptr<TbNextPrev> previousItem;
    std::unique_ptr<TbNextPrev> nextItem;
    std::unique_ptr<TbItem> saveItem;
    std::unique_ptr<TbLogo> logoItem;
    std::unique_ptr<ProductLogo> productLogo;

    JUCE_DECLARE_NON_COPYABLE (XmlTopBar)
};
