/*
 * Styles the stock JUCE controls with one set of colours, fonts and drawing routines. The
 * constructor fills the colour table, and the drawing methods read it back through findColour,
 * mostly on the component, so that a colour set there takes precedence. Fonts are requested by
 * name and swapped for embedded faces in getTypefaceForFont. Several methods call the
 * LookAndFeel_V2 version by name to keep that behaviour. makeDefault installs the instance for the
 * whole module, and the destructor withdraws it again.
 */
#include "LookAndFeelOV.h"

#include "SliderLabelCompVerticalBar.h"

#include <ovf_core/utils/ProductDescription.h>

namespace ovf
{

// Bound by reference during static initialisation. The order of that across source files is not
// defined, so a static initialiser in another file must not read these.
const juce::Colour& standardGrey = getProduct().colours.standardGrey;
const juce::Colour& brightGrey = getProduct().colours.brightGrey;

// Scaling the brightness keeps the hue: the grey comes to about 0xff20201f, and amber to about
// 0xfff0c030, with no channel reaching the limit.
const juce::Colour darkButtonText = juce::Colour (0xff2e2d2c).withMultipliedBrightness (0.7f);
const juce::Colour amber = juce::Colour (0xffa08020).withMultipliedBrightness (1.5f);

namespace
{
const juce::String frameworkFontName ("Segoe UI");

/** Two-tone sunk edge: dark along the top and left, light along the right
    and bottom. */
void drawSunkEdge (juce::Graphics& g, juce::Rectangle<int> r, float thickness)
{
    const auto x = static_cast<float> (r.getX());
    const auto y = static_cast<float> (r.getY());
    const auto right = static_cast<float> (r.getRight());
    const auto bottom = static_cast<float> (r.getBottom());
    g.setColour (juce::Colour (0x99000000));
    g.drawLine (x, y, right, y, thickness);
    g.drawLine (x, y, x, bottom, thickness);
    g.setColour (juce::Colour (0x33ffffff));
    // Both light lines are translucent. Stopping this one half a thickness short keeps it clear of
    // the bottom line, so the corner is not blended twice.
    g.drawLine (right, y, right, bottom - thickness / 2.0f, thickness);
    g.drawLine (x, bottom, right, bottom, thickness);
}

// Colour::withAlpha takes either a byte or a float, so a plain int would be ambiguous. The value
// must lie in 0 to 255; 256 would wrap to 0.
juce::uint8 alphaByte (int value)
{
    return static_cast<juce::uint8> (value);
}
} // namespace

LookAndFeelOV::LookAndFeelOV()
{
    // Fonts resolved under an earlier default look-and-feel must not stay
    // cached: from now on the framework faces map to the embedded ones.
    juce::Typeface::clearTypefaceCache();
    applyColourScheme();
}

LookAndFeelOV::~LookAndFeelOV()
{
    // Windows must not keep a dangling default when the module's last
    // instance goes. One that never became the default has none to clear,
    // and asking for the default would make JUCE's desktop.
    if (madeDefault && &juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void LookAndFeelOV::makeDefault()
{
    // JUCE keeps just the pointer and does not own it, so the flag set next tells the destructor
    // that it may have a default to withdraw.
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    madeDefault = true;
}

// These are fallbacks: a component's own setColour for the same id wins when the colour is looked
// up on that component.
void LookAndFeelOV::applyColourScheme()
{
    setColour (juce::Label::textColourId, standardGrey);
    setColour (juce::TextButton::textColourOnId, brightGrey);
    setColour (juce::TextButton::textColourOffId, darkButtonText);
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xffffff00));
    setColour (juce::Slider::trackColourId, juce::Colour (0xff555555));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xfff4a460));
    setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff000000));
    setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff555555));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffd3d3d3));
    // Half transparent, so drawComboBox lets whatever lies behind the box show through.
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x80101010));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xff808080));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff884c4f));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff2e2e2e));
    setColour (juce::AlertWindow::outlineColourId, brightGrey);
    setColour (juce::AlertWindow::textColourId, brightGrey);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff2e2e2e));
    setColour (juce::TextEditor::textColourId, brightGrey);
    setColour (juce::TextEditor::highlightedTextColourId, brightGrey);
    setColour (juce::TextEditor::focusedOutlineColourId, brightGrey);
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff884c4f));
    setColour (juce::TextEditor::shadowColourId, juce::Colour (0x4c000000));
}

// The name serves as a key: getTypefaceForFont maps it to an embedded face, and the Bold style
// selects the bold one.
juce::Font LookAndFeelOV::getFrameworkFont()
{
    return juce::Font (frameworkFontName, "Bold", 12.0f);
}

// The delta is added to a base height of 12, so 1.0 gives 13 and a negative value gives smaller
// text.
juce::Font getStandardFont (float delta)
{
    SharedLookAndFeel lookAndFeel;
    return lookAndFeel->getFrameworkFont().withHeight (12.0f + delta);
}

// Only sets the fill and paints nothing itself; the caller has to fill afterwards, as drawAlertBox
// does. The colour goes from full at the top edge to 80% brightness at the bottom.
void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setGradientFill (juce::ColourGradient (
        colour, 0.0f, area.getY(), colour.withMultipliedBrightness (0.8f), 0.0f, area.getBottom(), false));
}

void fillVerticalGradient (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    fillVerticalGradient (g, area.toFloat(), colour);
}

// The default sans-serif name and the framework name share the same embedded faces, and text that
// is not bold gets the semi-bold one. Other names, or an embedded face that is null, fall through
// to the JUCE lookup.
juce::Typeface::Ptr LookAndFeelOV::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    juce::Typeface::Ptr embedded;
    if (name == juce::Font::getDefaultSansSerifFontName() || name == frameworkFontName)
        embedded = font.isBold() ? lookResources->openSansBold : lookResources->openSansSemiBold;
    else if (name == "FontAwesome")
        embedded = lookResources->fontAwesome;

    return embedded != nullptr ? embedded : juce::LookAndFeel_V3::getTypefaceForFont (font);
}

//==============================================================================
void LookAndFeelOV::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                          bool isHighlighted, bool isDown)
{
    // The two factors multiply: a button that is both highlighted and down has 0.9 * 0.8 = 0.72 of
    // the brightness. The background colour passed in is ignored.
    auto colour = standardGrey;
    if (isHighlighted)
        colour = colour.withMultipliedBrightness (0.9f);
    if (isDown)
        colour = colour.withMultipliedBrightness (0.8f);
    g.setColour (colour);
    // The face leaves a 1 pixel margin all round; the clamp keeps a button under 2 pixels from
    // getting a negative size.
    g.fillRoundedRectangle (1.0f, 1.0f, static_cast<float> (juce::jmax (0, button.getWidth() - 2)),
                            static_cast<float> (juce::jmax (0, button.getHeight() - 2)), 2.0f);
}

juce::Font LookAndFeelOV::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A button 10 high gets a 9 pixel font, and one 20 high is capped at 15.
    return getFrameworkFont().withHeight (juce::jmin (0.9f * static_cast<float> (buttonHeight), 15.0f));
}

void LookAndFeelOV::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isHighlighted,
                                    bool isDown)
{
    // The V2 routine takes its font from getTextButtonFont and chooses between the on and off text
    // colours by the toggle state.
    juce::LookAndFeel_V2::drawButtonText (g, button, isHighlighted, isDown);
}

void LookAndFeelOV::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The whole button is the indicator: a yellow tile when on, grey when off, with its text
    // inside. Disabling it fades only the text.
    const bool on = button.getToggleState();
    const auto bounds = button.getLocalBounds();
    g.setColour (juce::Colour (on ? 0xffffff00 : 0xff555555));
    g.fillRect (bounds);
    g.setColour (on ? brightGrey : juce::Colour (0xff202020));
    g.drawRect (bounds, 1);

    g.setColour (juce::Colours::black.withAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (juce::jmin (0.75f * static_cast<float> (button.getHeight()), 15.0f));
    g.drawFittedText (button.getButtonText(), bounds, juce::Justification::centred, 10);
}

//==============================================================================
void LookAndFeelOV::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                              juce::Colour, bool isOpen, bool)
{
    // Setting the lowest bit makes the size odd, so that a 1 pixel stroke has a true middle row.
    // An area of 13 gives 9.1, hence a box of 9.
    const int boxSize = juce::roundToInt (0.7f * juce::jmin (16.0f, area.getWidth(), area.getHeight())) | 1;
    const int x = static_cast<int> (area.getX()) + (static_cast<int> (area.getWidth()) - boxSize) / 2;
    const int y = static_cast<int> (area.getY()) + (static_cast<int> (area.getHeight()) - boxSize) / 2;

    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRect (x, y, boxSize, boxSize);
    g.setColour (findColour (juce::PopupMenu::textColourId));
    g.drawRect (x, y, boxSize, boxSize);

    // In a box of 9 the stroke is 5 long and starts at 2, which leaves 2 pixels free on each side.
    // The second stroke is added only while closed, turning the minus into a plus.
    const int length = boxSize / 2 + 1;
    g.fillRect (x + (boxSize - length) / 2, y + boxSize / 2, length, 1);
    if (! isOpen)
        g.fillRect (x + boxSize / 2, y + (boxSize - length) / 2, 1, length);
}

//==============================================================================
juce::AlertWindow* LookAndFeelOV::createAlertWindow (const juce::String& title, const juce::String& message,
                                                     const juce::String& button1, const juce::String& button2,
                                                     const juce::String& button3,
                                                     juce::MessageBoxIconType iconType, int numButtons,
                                                     juce::Component* associatedComponent)
{
    return juce::LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                    numButtons, associatedComponent);
}

void LookAndFeelOV::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                  const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // The gradient spans the text area, while fillAll paints the entire window with it; above and
    // below that area the end colours simply continue.
    fillVerticalGradient (g, textArea, alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillAll();

    // Extra components or more than two buttons tie the icon to the text height. An alert 200 high
    // gets 130, but with such extras and a text area of 60 it gets 110.
    int iconSize = juce::jmin (130, alert.getHeight() + 20);
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);
    // Dividing by -10 pushes the icon off the top-left corner by a tenth of its size: 130 gives
    // -13.
    const juce::Rectangle<int> iconRect (iconSize / -10, iconSize / -10, iconSize, iconSize);

    // Stays 0 without an icon, so the text then uses the full text area.
    int shift = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::Colour colour;
        juce::juce_wchar character;
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = juce::Colour (0x55ff5555);
            character = '!';
            const auto r = iconRect.toFloat();
            icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            colour = brightGrey.withAlpha (alphaByte (51));
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (iconRect.toFloat());
        }

        // The character fills 90% of the icon's height; the limits keep the font height positive
        // even for a tiny icon.
        const auto fontHeight =
            juce::jlimit (0.1f, 10000.0f, static_cast<float> (iconRect.getHeight()) * 0.9f);
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (fontHeight, juce::Font::bold),
                              juce::String::charToString (character), static_cast<float> (iconRect.getX()),
                              static_cast<float> (iconRect.getY()), static_cast<float> (iconRect.getWidth()),
                              static_cast<float> (iconRect.getHeight()), juce::Justification::centred, false);
        glyphs.createPath (icon);
        // The character's outline was added to the same path as the shape, so even-odd filling
        // punches it out as a hole instead of painting over it.
        icon.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (icon);

        // Drawn only together with an icon. In a window 400 wide the logo's box runs from 250 to
        // 395, leaving 5 pixels at the right.
        g.drawImageWithin (lookResources->logoImageA, alert.getWidth() - 150, 5, 145, 45,
                           juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop);
        shift = 80;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The left edge moves right by the shift and the width shrinks by the same amount, so the
    // right edge of the text stays put.
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + shift, textArea.getY(),
                                              textArea.getWidth() - shift, textArea.getHeight())
                            .toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight());
}

int LookAndFeelOV::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int LookAndFeelOV::getAlertWindowButtonHeight()
{
    return 20;
}

juce::Font LookAndFeelOV::getAlertWindowMessageFont()
{
    return juce::Font (15.0f);
}

juce::Font LookAndFeelOV::getAlertWindowFont()
{
    return juce::Font (12.0f);
}

//==============================================================================
void LookAndFeelOV::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto background = findColour (juce::PopupMenu::backgroundColourId);
    g.fillAll (background);

    // Every third row is a shade darker. This shows only on a background with some brightness,
    // since 0.9 times black is still black.
    g.setColour (background.withMultipliedBrightness (0.9f));
    for (int y = 0; y < height; y += 3)
        g.fillRect (0, y, width, 1);

    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (alphaByte (51)));
    g.drawRect (0, 0, width, height);
}

juce::Font LookAndFeelOV::getPopupMenuFont()
{
    // Comes to a height of 13.5.
    return getStandardFont (1.5f);
}

//==============================================================================
void LookAndFeelOV::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                  int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    const auto outline = box.findColour (juce::ComboBox::outlineColourId);
    // The argument false leaves out focus held by a child of the box. A focused box gets a
    // brighter outline that is 2 pixels wide instead of 1.
    if (box.isEnabled() && box.hasKeyboardFocus (false))
    {
        g.setColour (outline.withMultipliedBrightness (1.3f));
        g.drawRect (0, 0, width, height, 2);
    }
    else
    {
        g.setColour (outline);
        g.drawRect (0, 0, width, height, 1);
    }

    if (box.isEnabled())
    {
        // The arrow spans 80% of the button's width with its tip at 40%. For a 20 by 20 button at
        // x 100 the corners are at 100 and 116 and the tip at 108, from 3 pixels below the top to
        // 4 above the bottom. A disabled box has no arrow.
        const auto bx = static_cast<float> (buttonX);
        const auto by = static_cast<float> (buttonY);
        const auto bw = static_cast<float> (buttonW);
        juce::Path arrow;
        arrow.addTriangle (bx, by + 3.0f, bx + 0.8f * bw, by + 3.0f, bx + 0.4f * bw,
                           by + static_cast<float> (buttonH) - 4.0f);
        g.setColour (juce::Colour (0xff808080));
        g.fillPath (arrow);
    }
}

void LookAndFeelOV::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    juce::LookAndFeel_V2::positionComboBoxText (box, label);
}

//==============================================================================
void LookAndFeelOV::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                      float minSliderPos, float maxSliderPos,
                                      const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Returns early so that neither track nor thumb is painted for this style. withBrightness sets
    // the value rather than scaling it, which makes the grey about 0x1a.
    if (style == juce::Slider::LinearBarVertical)
    {
        // The value shows only as the text of the bar's text box.
        g.fillAll (juce::Colour (0xff555555).withBrightness (0.1f));
        return;
    }

    // The thumb goes second because it has to lie over the track.
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void LookAndFeelOV::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // drawLinearSlider returns before this for a vertical bar, so the edge appears only when the
    // background is requested directly.
    if (style == juce::Slider::LinearBarVertical)
    {
        drawSunkEdge (g, {x, y, width, height}, 2.0f);
        return;
    }
    // Only the plain horizontal style has the framework's scale and track; the remaining styles
    // use the V2 background.
    if (style != juce::Slider::LinearHorizontal)
    {
        juce::LookAndFeel_V2::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos,
                                                          maxSliderPos, style, slider);
        return;
    }

    const juce::Colour scale (0xff808080);
    // Eleven lines, with stronger ones at 0, 5 and 10, the two ends and the middle.
    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 5 == 0;
        const auto lineX = static_cast<float> (juce::roundToInt (static_cast<float> (x) + 1.0f +
                                                                 static_cast<float> (i) * 0.1f *
                                                                     static_cast<float> (width - 2))) +
                           0.5f;
        g.setColour (scale.withAlpha (alphaByte (major ? 153 : 51)));
        g.drawLine (lineX, static_cast<float> (y), lineX, static_cast<float> (y + height),
                    major ? 1.5f : 1.0f);
    }

    // Half the height minus 2 centres the 4 pixel track vertically.
    const auto trackY = static_cast<float> (y + height / 2 - 2);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (static_cast<float> (x), trackY, static_cast<float> (width), 4.0f, 2.0f);

    auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);
    if (! slider.isEnabled())
        fill = fill.withMultipliedBrightness (0.7f);
    g.setColour (fill);
    const auto left = static_cast<float> (x);
    // The filled part runs from the left end to the thumb. The clamp gives zero width, not a
    // negative one, should sliderPos lie left of the track.
    g.fillRoundedRectangle (juce::jmin (left, sliderPos), trackY, juce::jmax (0.0f, sliderPos - left), 4.0f,
                            2.0f);
}

void LookAndFeelOV::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float, float,
                                           const juce::Slider::SliderStyle style, juce::Slider&)
{
    // The thumb sits at sliderPos along the slider and halfway across it. Styles other than plain
    // horizontal and vertical get no thumb here.
    juce::Point<float> tip;
    if (style == juce::Slider::LinearHorizontal)
        tip = {sliderPos, static_cast<float> (y) + 0.5f * static_cast<float> (height)};
    else if (style == juce::Slider::LinearVertical)
        tip = {static_cast<float> (x) + 0.5f * static_cast<float> (width), sliderPos};
    else
        return;

    // The pointer is 10 wide, so starting 5 to the left centres it on the tip.
    drawGlassPointer (g, tip.x - 5.0f, tip.y, 10.0f, juce::Colour (0xff808080), 0.1f, 0);
}

juce::Label* LookAndFeelOV::createSliderTextBox (juce::Slider& slider)
{
    return createSliderTextBoxFor (slider);
}

// Builds the label with new and hands it over, so the caller has to take ownership. The vertical
// bar style gets a label class of its own, a smaller font and a visible outline.
juce::Label* LookAndFeelOV::createSliderTextBoxFor (juce::Slider& slider)
{
    SharedLookResources resources;
    const auto style = slider.getSliderStyle();
    const bool verticalBar = style == juce::Slider::LinearBarVertical;

    juce::Label* label = verticalBar ? static_cast<juce::Label*> (new SliderLabelCompVerticalBar())
                                     : static_cast<juce::Label*> (new SliderLabelComp());
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, standardGrey);
    if (verticalBar)
    {
        label->setColour (juce::Label::outlineColourId, juce::Colour (0xff505050));
        label->setFont (juce::Font (10.0f));
    }
    else
    {
        label->setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
        label->setFont (getStandardFont (1.0f));
    }
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    // The TextEditor colours have no effect on the label at rest; they are passed on to the editor
    // it opens while the value is being typed.
    label->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    // In the bar styles the text box lies over the bar itself, so the editor's background is kept
    // at 70% to let the bar show through.
    const bool bar = style == juce::Slider::LinearBar || verticalBar;
    label->setColour (
        juce::TextEditor::backgroundColourId,
        slider.findColour (juce::Slider::textBoxBackgroundColourId).withAlpha (bar ? 0.7f : 1.0f));
    label->setColour (juce::TextEditor::outlineColourId,
                      slider.findColour (juce::Slider::textBoxOutlineColourId));
    return label;
}

//==============================================================================
void LookAndFeelOV::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    // Three dots, each a quarter of the width, form a triangle in the lower-right half. For a 16
    // by 16 resizer they are 4 wide, with left and top at 2 and right and bottom at 8.
    const auto size = static_cast<float> (w) / 4.0f;
    const auto left = size / 2.0f;
    const auto top = size / 2.0f;
    const auto right = juce::jmax (0.0f, static_cast<float> (w) - 2.5f * size) + size / 2.0f;
    const auto bottom = juce::jmax (0.0f, static_cast<float> (h) - 2.5f * size) + size / 2.0f;

    g.setColour (juce::Colour (0xff808080));
    g.fillEllipse (left, bottom, size, size);
    g.fillEllipse (right, bottom, size, size);
    g.fillEllipse (right, top, size, size);
}

void LookAndFeelOV::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colour (0xcc000000));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::left);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (text, juce::Font (12.0f), brightGrey);

    juce::TextLayout layout;
    // Lines are balanced for a wrap width of 300 whatever width is passed in; that width only
    // limits the rectangle the text is drawn into, inset by 2 pixels.
    layout.createLayoutWithBalancedLineLengths (attributed, 300.0f);
    layout.draw (g, {2.0f, 2.0f, static_cast<float> (juce::jmax (0, width - 4)),
                     static_cast<float> (juce::jmax (0, height - 4))});
}

//==============================================================================
void LookAndFeelOV::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                   bool isMouseDown)
{
    // JUCE's own tab with the fills swapped: the front tab is the shaded one.
    const auto activeArea = button.getActiveArea();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto background = button.getTabBackgroundColour();

    if (button.getToggleState())
    {
        // outer is the edge away from the tab's content and inner the edge next to it, so the
        // front tab is lightest outside and darkens towards its page.
        juce::Point<int> outer, inner;
        switch (orientation)
        {
            case juce::TabbedButtonBar::TabsAtBottom:
                outer = activeArea.getBottomLeft();
                inner = activeArea.getTopLeft();
                break;
            case juce::TabbedButtonBar::TabsAtTop:
                outer = activeArea.getTopLeft();
                inner = activeArea.getBottomLeft();
                break;
            case juce::TabbedButtonBar::TabsAtRight:
                outer = activeArea.getTopRight();
                inner = activeArea.getTopLeft();
                break;
            case juce::TabbedButtonBar::TabsAtLeft:
            default:
                outer = activeArea.getTopLeft();
                inner = activeArea.getTopRight();
                break;
        }
        g.setGradientFill (juce::ColourGradient (background.brighter (0.2f), outer.toFloat(),
                                                 background.darker (0.1f), inner.toFloat(), false));
    }
    else
    {
        g.setColour (background);
    }
    g.fillRect (activeArea);

    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Each strip is cut off r before the next, so the corners are not painted twice. The side
    // facing the content is left out: for tabs at the bottom that is the top edge.
    auto r = activeArea;
    if (orientation != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (r.removeFromTop (1));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (r.removeFromBottom (1));
    if (orientation != juce::TabbedButtonBar::TabsAtRight)
        g.fillRect (r.removeFromLeft (1));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (r.removeFromRight (1));

    // Full strength while hovered or pressed, 0.8 at rest and 0.3 when disabled.
    const float alpha = button.isEnabled() ? ((isMouseOver || isMouseDown) ? 1.0f : 0.8f) : 0.3f;
    auto textColour = background.contrasting().withMultipliedAlpha (alpha);
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        // A colour set on the bar comes first, then one set on this look-and-feel, and otherwise
        // the contrast colour stays. A specified colour replaces the faded one entirely, alpha
        // included.
        const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                            : juce::TabbedButtonBar::tabTextColourId;
        if (bar->isColourSpecified (id))
            textColour = bar->findColour (id);
        else if (isColourSpecified (id))
            textColour = findColour (id);
    }

    const auto area = button.getTextArea().toFloat();
    auto length = area.getWidth();
    auto depth = area.getHeight();
    // Text is laid out as if horizontal and rotated afterwards, so a text area 24 wide and 100
    // high becomes a length of 100 and a depth of 24.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    juce::TextLayout textLayout;
    createTabTextLayout (button, length, depth, textColour, textLayout);

    juce::AffineTransform transform;
    // Rotation turns about the origin, so the text is then moved to the corner where it begins:
    // the bottom left for tabs at the left, reading upwards, and the top right for tabs at the
    // right, reading downwards.
    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            transform = transform.rotated (juce::MathConstants<float>::pi * -0.5f)
                            .translated (area.getX(), area.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            transform = transform.rotated (juce::MathConstants<float>::pi * 0.5f)
                            .translated (area.getRight(), area.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            transform = transform.translated (area.getX(), area.getY());
            break;
    }
    g.addTransform (transform);
    textLayout.draw (g, juce::Rectangle<float> (length, depth));
}

//==============================================================================
void LookAndFeelOV::drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& name, bool isOpen,
                                                    int width, int height)
{
    juce::LookAndFeel_V2::drawPropertyPanelSectionHeader (g, name, isOpen, width, height);
}

void LookAndFeelOV::drawPropertyComponentBackground (juce::Graphics& g, int width, int height,
                                                     juce::PropertyComponent& component)
{
    juce::LookAndFeel_V2::drawPropertyComponentBackground (g, width, height, component);
}

void LookAndFeelOV::drawPropertyComponentLabel (juce::Graphics& g, int, int,
                                                juce::PropertyComponent& component)
{
    g.setColour (component.findColour (juce::PropertyComponent::labelTextColourId)
                     .withMultipliedAlpha (component.isEnabled() ? 1.0f : 0.6f));
    g.setFont (11.0f);
    // The label's width follows from where the content starts: with content at 150 the text takes
    // 145 pixels, from 3 to 148, on at most two lines.
    const auto content = getPropertyComponentContentPosition (component);
    g.drawFittedText (component.getName(), 3, content.getY(), content.getX() - 5, content.getHeight(),
                      juce::Justification::centredLeft, 2);
}

juce::Rectangle<int> LookAndFeelOV::getPropertyComponentContentPosition (juce::PropertyComponent& component)
{
    // The first 150 pixels are left for the name that drawPropertyComponentLabel draws. A
    // component of 400 by 25 gets content 249 wide and 22 high, with 1 pixel free at the top and
    // right and 2 at the bottom.
    return {150, 1, component.getWidth() - 151, component.getHeight() - 3};
}

//==============================================================================
void LookAndFeelOV::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setColour (juce::Colours::black);
    // Passing true counts only the visible columns, which is also how getColumnPosition numbers
    // them. Each separator occupies the last pixel of its column.
    for (int i = 0; i < header.getNumColumns (true); ++i)
        g.fillRect (header.getColumnPosition (i).getRight() - 1, 0, 1, header.getHeight() - 1);
}

std::unique_ptr<juce::FocusOutline> LookAndFeelOV::createFocusOutlineForComponent (juce::Component&)
{
    struct Mark : public juce::FocusOutline::OutlineWindowProperties
    {
        // The outline is drawn in a window of its own, so its bounds are needed in screen
        // coordinates.
        juce::Rectangle<int> getOutlineBounds (juce::Component& c) override { return c.getScreenBounds(); }

        void drawOutline (juce::Graphics& g, int width, int height) override
        {
            // The 1 pixel inset leaves room for the outer half of the 1.5 pixel stroke, which the
            // window's edge would otherwise clip.
            const auto area = juce::Rectangle<float> ((float) width, (float) height).reduced (1.0f);
            g.setColour (brightGrey.withAlpha (0.7f));
            // Limiting the corner radius to half the height keeps the corners from overlapping on
            // a very low component.
            g.drawRoundedRectangle (area, juce::jmin (4.0f, area.getHeight() / 2.0f), 1.5f);
        }
    };

    // The outline takes ownership of the Mark, and the caller takes ownership of the outline.
    return std::make_unique<juce::FocusOutline> (std::make_unique<Mark>());
}

} // namespace ovf
