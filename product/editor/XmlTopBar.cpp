/*
 * Builds the bar from small button items, lays them out from left to right and routes their clicks
 * through lambdas to preset actions or menus. The two arrows lie over the ends of the name and ask
 * the bar whether the mouse is over any of the three; they draw only then, and a timer erases them
 * afterwards. Preset names arrive through showPresetName and are passed on to the name item.
 */
#include "XmlTopBar.h"

#include "ProductLogoDrawable.h"

#include <ovf_core/utils/UnicodeCase.h>
#include <ovf_plugin/lookandfeel/DrawingHelpers.h>
#include <ovf_plugin/lookandfeel/LookResources.h>
#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XmlTopBar> registration ("VexamondTopBar");
} // namespace

//==============================================================================
TbItem::TbItem (const juce::String& text, XmlTopBar* ownerBar, ClickFunction function)
    : juce::Button (text), owner (ownerBar), onClick (std::move (function))
{
    setButtonText (text);
}

TbItem::TbItem (int glyphCode, XmlTopBar* ownerBar, ClickFunction function)
    : juce::Button ({}), glyph (glyphCode), owner (ownerBar), onClick (std::move (function))
{
}

void TbItem::setUpGraphics (juce::Graphics& g, bool isHighlighted) const
{
    g.setColour (juce::Colour (isHighlighted ? highlightColour : normalColour));
    g.setFont (owner->getItemFont());
}

void TbItem::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    setUpGraphics (g, isHighlighted);

    // -1 marks an item built from text. For those only the colour and font are set here, and a
    // subclass such as TbName draws the words.
    if (glyph != -1)
        XmlTopBar::drawGlyph (
            g, glyph,
            {((float) getWidth() - 14.0f) / 2.0f, ((float) getHeight() - 14.0f) / 2.0f, 14.0f, 14.0f});
}

void TbItem::clicked (const juce::ModifierKeys& modifiers)
{
    if (onClick)
        onClick (modifiers);
}

//==============================================================================
TbName::TbName (XmlTopBar* ownerBar, ClickFunction function) : TbItem ("Name", ownerBar, std::move (function))
{
    setComponentID ("top_bar_name");
}

void TbName::setName (const juce::String& newName)
{
    namePulse.setName (newName);
    repaint();
}

void TbName::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    setUpGraphics (g, isHighlighted);
    g.drawText (ovf::toUpperCaseText (getDisplayedName()),
                juce::Rectangle<int> (margin, margin, juce::jmax (0, getWidth() - 2 * margin),
                                      juce::jmax (0, getHeight() - 2 * margin)),
                juce::Justification::centred, true);
}

//==============================================================================
TbNextPrev::TbNextPrev (bool previous, XmlTopBar* ownerBar, ClickFunction function)
    : TbItem ("Name", ownerBar, std::move (function)), direction (previous ? 1 : 0)
{
    setRepaintsOnMouseActivity (true);

    // Drawn only under the mouse: a key could otherwise act on an arrow the
    // user cannot see.
    setWantsKeyboardFocus (false);
}

bool TbNextPrev::shouldShow() const
{
    return owner->isMouseOverPresetName();
}

// Entering one arrow must also bring up the other, so the bar repaints the name and both arrows.
void TbNextPrev::mouseEnter (const juce::MouseEvent& event)
{
    juce::Button::mouseEnter (event);
    owner->repaintPresetName();
    repaint();
}

void TbNextPrev::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    if (! shouldShow())
        return;

    g.setColour (juce::Colour (isHighlighted ? highlightColour : normalColour));
    XmlTopBar::drawGlyph (
        g, isPrevious() ? TopBarGlyph::angleLeft : TopBarGlyph::angleRight,
        {((float) getWidth() - 16.0f) / 2.0f, ((float) getHeight() - 16.0f) / 2.0f, 16.0f, 16.0f});
    // Leaving the name sends this arrow no mouse event, so once drawn it checks ten times a second
    // whether it should still show.
    startTimer (100);
}

void TbNextPrev::timerCallback()
{
    if (shouldShow())
        return;

    // Stopped before the repaint that erases the arrow; that paint returns early and does not
    // start the timer again.
    stopTimer();
    repaint();
}

//==============================================================================
TbLogo::TbLogo (XmlTopBar* ownerBar) : TbItem ("Logo", ownerBar, [] (juce::ModifierKeys) {})
{
    // It draws nothing.
    setWantsKeyboardFocus (false);
}

void TbLogo::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    setUpGraphics (g, isHighlighted);
}

//==============================================================================
ProductLogo::ProductLogo()
{
    setSize (128, 128);
}

void ProductLogo::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XmlTopBar::backgroundColour));
    drawDrawableFitted (g, getProductLogoDrawable(),
                        juce::Rectangle<int> ((getWidth() - 128) / 2, 0, 128, getHeight()).toFloat(),
                        juce::Colour (0xffd3d3d3));
}

//==============================================================================
XmlTopBar::XmlTopBar (const ovf::ObjConfig& buildConfig) : ovf::PresetTopBar (buildConfig)
{
    productLogo = std::make_unique<ProductLogo>();
    logoItem = std::make_unique<TbLogo> (this);
    previousItem = std::make_unique<TbNextPrev> (true, this, [this] (juce::ModifierKeys) { onPrevious(); });
    nameItem = std::make_unique<TbName> (this, [this] (juce::ModifierKeys) { onName(); });
    nextItem = std::make_unique<TbNextPrev> (false, this, [this] (juce::ModifierKeys) { onNext(); });
    saveItem =
        std::make_unique<TbItem> (TopBarGlyph::floppyDisk, this, [this] (juce::ModifierKeys) { onSave(); });
    menuItem = std::make_unique<TbItem> (TopBarGlyph::bars, this,
                                         [this] (juce::ModifierKeys modifiers) { onMenu (modifiers); });
    menuItem->setComponentID ("top_bar_menu");
    // Opens the menu on the press instead of the release.
    menuItem->setTriggeredOnMouseDown (true);

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             logoItem.get(), previousItem.get(), nameItem.get(), nextItem.get(), saveItem.get(),
             menuItem.get(), productLogo.get()})
        addAndMakeVisible (child);

    // Comes after the items are built, because showPresetName dereferences nameItem.
    followPresetName();
}

// A reset pointer reads null, which isMouseOverPresetName and repaintPresetName check for, so a
// call made during teardown skips the items already gone.
XmlTopBar::~XmlTopBar()
{
    productLogo.reset();
    logoItem.reset();
    saveItem.reset();
    nextItem.reset();
    previousItem.reset();
    menuItem.reset();
    nameItem.reset();
}

void XmlTopBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));

    const auto h = (float) getHeight();
    // A three-pixel shadow along the bottom edge, from transparent to black at alpha 0x4c.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), 0.0f, h - 3.0f,
                                             juce::Colour (0x4c000000), 0.0f, h, false));
    g.fillRect (0, getHeight() - 3, getWidth(), 3);
}

void XmlTopBar::resized()
{
    auto area = getLocalBounds();
    const auto h = getHeight();

    // Cuts a strip off the left of what remains. The width is clamped, so a bar that is too
    // narrow, or a negative request, gives an empty strip.
    const auto take = [&area] (int width)
    { return area.removeFromLeft (juce::jlimit (0, area.getWidth(), width)); };

    logoItem->setBounds (take (0));
    take (1);
    menuItem->setBounds (take (h));
    take (1);

    // The name gives up the width that the two square icons use. At height 30 it is 221 wide from
    // x 32, and save starts at 254. The logo then starts at 285, which holds for other heights too
    // while the name width is positive and the bar is wide enough.
    const auto nameArea = take (281 - 2 * h);
    nameItem->setBounds (nameArea);

    const auto previousWidth = juce::jmin (nameArea.getWidth(), h);
    previousItem->setBounds (nameArea.withWidth (previousWidth));
    // The previous arrow is served first and the next arrow gets what is left, so they never
    // overlap: a name 40 wide at height 30 gives 30 and 10.
    const auto nextWidth = juce::jmin (nameArea.getWidth() - previousWidth, h);
    nextItem->setBounds (nameArea.withTrimmedLeft (nameArea.getWidth() - nextWidth));
    // The previous arrow was added before the name and would lie beneath it, where the name would
    // take its clicks. Passing false leaves the keyboard focus alone.
    previousItem->toFront (false);
    nextItem->toFront (false);

    take (1);
    saveItem->setBounds (take (h));
    take (1);
    productLogo->setBounds (area);
}

bool XmlTopBar::isMouseOverPresetName() const
{
    for (juce::Component* item :
         std::initializer_list<juce::Component*> {nameItem.get(), previousItem.get(), nextItem.get()})
        if (item != nullptr && item->isMouseOver (true))
            return true;

    return false;
}

void XmlTopBar::repaintPresetName()
{
    for (juce::Component* item :
         std::initializer_list<juce::Component*> {nameItem.get(), nextItem.get(), previousItem.get()})
        if (item != nullptr)
            item->repaint();
}

juce::Font XmlTopBar::getItemFont() const
{
    // Falls back to JUCE's default face at the same height when the embedded one is absent.
    return fonts->regular != nullptr ? juce::Font (fonts->regular).withHeight (16.0f) : juce::Font (16.0f);
}

void XmlTopBar::drawGlyph (juce::Graphics& g, int glyph, juce::Rectangle<float> area)
{
    // Without the icon face nothing is drawn, and the buttons still take clicks.
    if (auto face = ovf::getFontAwesome5Light())
        ovf::drawIconGlyph (g, *face, (juce::juce_wchar) glyph, area);
}

void XmlTopBar::onMenu (juce::ModifierKeys modifiers)
{
    showMenu (modifiers);
}

void XmlTopBar::showMenu (juce::ModifierKeys modifiers)
{
    getMenu().show (*menuItem, modifiers);
}

void XmlTopBar::onName()
{
    // A click on the name does nothing while there is no preset menu.
    if (auto* presetMenu = getPresetMenu())
        presetMenu->showMenu (*nameItem);
}

void XmlTopBar::showPresetName (const juce::String& name)
{
    nameItem->setName (name);
}
