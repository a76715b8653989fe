/*
 * Builds a row of buttons for stepping through, loading and saving presets and for opening a menu,
 * with the preset name among them. The bar owns the items, and they reach back to it for their
 * shades and through their click functions. An item's number selects its column width, while its
 * position in the list sets its place from left to right. showPresetName passes a new name to the
 * name item, which repaints itself.
 */
#include "XmlTopBar.h"

#include "XciFactoryMap.h"

#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/lookandfeel/PlainButtons.h>

namespace ovf::ovf
{

namespace
{
const XciRegistration<XmlTopBar> registration ("top_bar");

const juce::Colour frameworkGrey (0xff808080);
} // namespace

//==============================================================================
TbItem::TbItem (const juce::String& text, int number, XmlTopBar* ownerBar, ClickFunction function)
    : juce::Button (text), owner (ownerBar), font (LookAndFeelOV::getFrameworkFont()),
      onClick (std::move (function)), itemNumber (number)
{
    setButtonText (text);
}

juce::Colour TbItem::getTextColour (bool isHighlighted) const
{
    // An emphasised item is half as bright again, capped at 1: shade 2 goes from 0.6 to 0.9, and
    // shade 3 from 0.8 to 1.0.
    auto colour = owner->getShade (isHighlighted ? 3 : 2);
    return emphasised ? colour.withBrightness (juce::jmin (1.0f, colour.getBrightness() * 1.5f)) : colour;
}

void TbItem::setUpGraphics (juce::Graphics& g, bool isHighlighted) const
{
    // The item paint methods start here, because it covers the whole button and sets the colour
    // and font that their text or arrow then uses.
    g.fillAll (juce::Colour (itemBackground));
    g.setColour (getTextColour (isHighlighted));
    g.setFont (font);
}

void TbItem::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    setUpGraphics (g, isHighlighted);
    g.drawText (getButtonText(),
                juce::Rectangle<int> (margin, margin, juce::jmax (0, getWidth() - 2 * margin),
                                      juce::jmax (0, getHeight() - 2 * margin)),
                juce::Justification::centred, false);
}

void TbItem::clicked (const juce::ModifierKeys& modifiers)
{
    // The logo and the name are made with an empty function, and calling that would throw.
    if (onClick)
        onClick (modifiers);
}

//==============================================================================
TbLogo::TbLogo (XmlTopBar* ownerBar) : TbItem ("Logo", XmlTopBar::logoColumn, ownerBar, {})
{
    // It draws nothing and does nothing: no key should land on it.
    setWantsKeyboardFocus (false);
}

void TbLogo::paintButton (juce::Graphics& g, bool, bool)
{
    setUpGraphics (g, false);
}

//==============================================================================
TbName::TbName (XmlTopBar* ownerBar) : TbItem ("Name", XmlTopBar::nameColumn, ownerBar, {})
{
    setComponentID ("top_bar_name");
}

void TbName::setName (const juce::String& newName)
{
    namePulse.setName (newName);
    repaint();
}

juce::Colour TbName::getNameColour() const
{
    const auto grey = owner->getShade (2);
    // The pulse scales the brightness of the normal text grey, with the cap keeping it in range:
    // 0.6 at a pulse of 1.5 gives 0.9.
    return grey.withBrightness (juce::jmin (1.0f, grey.getBrightness() * getPulse()));
}

void TbName::paintButton (juce::Graphics& g, bool, bool)
{
    setUpGraphics (g, false);
    // Replaces the colour that setUpGraphics has just chosen, so it has to follow that call.
    g.setColour (getNameColour());
    g.drawText (getDisplayedName(),
                juce::Rectangle<int> (margin, margin, juce::jmax (0, getWidth() - 2 * margin),
                                      juce::jmax (0, getHeight() - 2 * margin)),
                juce::Justification::centred, true);
}

//==============================================================================
TbNextPrev::TbNextPrev (bool previous, XmlTopBar* ownerBar, ClickFunction function)
    : TbItem ("Name", previous ? XmlTopBar::previousColumn : XmlTopBar::nextColumn, ownerBar,
              std::move (function)),
      direction (previous ? 1 : 0)
{
}

void TbNextPrev::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    setUpGraphics (g, isHighlighted);

    // The arrow's square is as high as the button less 4 pixels at top and bottom, centred across
    // the width: 40 x 28 gives a side of 20 at x = (32 - 20) / 2 + 4 = 10.
    const auto side = (float) juce::jmax (0, getHeight() - 8);
    const auto x = ((float) juce::jmax (0, getWidth() - 8) - side) * 0.5f + 4.0f;
    g.fillPath (makeArrowPath (isPrevious() ? 2 : 3, {x, 4.0f, side, side}));
}

//==============================================================================
XmlTopBar::XmlTopBar (const ObjConfig& buildConfig) : ::ovf::PresetTopBar (buildConfig)
{
    // Needs an entry for each element of shades; the items read index 2 as their normal and 3 as
    // their highlighted text colour.
    const float brightness[] = {0.1f, 0.2f, 0.6f, 0.8f};

    for (size_t i = 0; i < shades.size(); ++i)
        shades[i] = frameworkGrey.withBrightness (brightness[i]);

    // The order of these additions is the order on screen, since resized walks the list from left
    // to right.
    items.add (new TbLogo (this));
    nameItem = static_cast<TbName*> (items.add (new TbName (this)));
    items.add (new TbNextPrev (true, this, [this] (juce::ModifierKeys) { onPrevious(); }));
    items.add (new TbNextPrev (false, this, [this] (juce::ModifierKeys) { onNext(); }));
    loadItem = items.add (new TbItem ("LOAD", loadColumn, this, [this] (juce::ModifierKeys) { onLoad(); }));
    items.add (new TbItem ("SAVE", saveColumn, this, [this] (juce::ModifierKeys) { onSave(); }));
    menuItem = items.add (new TbItem ("MENU", menuColumn, this,
                                      [this] (juce::ModifierKeys modifiers) { showMenu (modifiers); }));

    loadItem->setComponentID ("top_bar_load");
    // Reacts to the press instead of the release, so the popup opens at once; the menu button does
    // the same.
    loadItem->setTriggeredOnMouseDown (true);
    loadItem->setEmphasised (true);
    menuItem->setComponentID ("top_bar_menu");
    menuItem->setTriggeredOnMouseDown (true);

    for (auto* item : items)
        addAndMakeVisible (item);

    // Left until the items exist, as showPresetName writes through nameItem.
    followPresetName();
}

XmlTopBar::~XmlTopBar()
{
    // The items hold a pointer to this bar and functions that capture it, so they are deleted
    // before its members go.
    items.clear();
}

TbItem& XmlTopBar::getItem (int itemNumber) const
{
    for (auto* item : items)
        if (item->getItemNumber() == itemNumber)
            return *item;

    // An unknown number stops a debug build; otherwise the first item, the logo, stands in so that
    // the reference is valid.
    jassertfalse;
    return *items.getFirst();
}

void XmlTopBar::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.fillRect (0, 0, getWidth(), getHeight() - 2);
}

void XmlTopBar::resized()
{
    // The name column takes what the others leave. In a bar 800 wide with 500 for the others it
    // gets 301, so the columns add up to 801.
    double others = 0.0;

    for (size_t i = 0; i < columnWidths.size(); ++i)
        if (i != (size_t) nameColumn)
            others += columnWidths[i];

    // The columns overlap the right edge by one pixel; the last one ends on it.
    columnWidths[(size_t) nameColumn] = getWidth() - others + 1.0;
    itemHeight = getHeight() - 1;

    double x = 0.0;

    for (auto* item : items)
    {
        const auto width = columnWidths[(size_t) item->getItemNumber()];
        // Each item is a pixel narrower than its column, which leaves a gap between neighbours and
        // ends the last one at the bar's edge. x adds up unrounded, so fractions do not accumulate
        // into a drift.
        item->setBounds ((int) x, 0, (int) (width - 1.0), itemHeight);
        x += width;
    }
}

void XmlTopBar::onLoad()
{
    // Without a preset menu the click does nothing.
    if (auto* presetMenu = getPresetMenu())
        presetMenu->showMenu (*loadItem);
}

void XmlTopBar::showMenu (juce::ModifierKeys modifiers)
{
    getMenu().show (*menuItem, modifiers);
}

void XmlTopBar::showPresetName (const juce::String& name)
{
    nameItem->setName (name);
}

} // namespace ovf::ovf
