/*
 * A text label that picks its colour from two flags, hovered and dimmed, and keeps an optional
 * background component at its own size; both setters go through applyTextColour.
 */
#include "LabelOV.h"

#include "LookAndFeelOV.h"

namespace ovf
{

namespace
{
const juce::Colour dimmedText (0xff2b2b2b);
}

LabelOV::LabelOV (const juce::String& componentName, const juce::String& text)
    : juce::Label (componentName, text)
{
}

LabelOV::~LabelOV() = default;

void LabelOV::setBackground (std::unique_ptr<juce::Component> newBackground)
{
    background = std::move (newBackground);
    if (background != nullptr)
        background->setSize (getWidth(), getHeight());
    repaint();
}

void LabelOV::setHovered (bool isHovered)
{
    hovered = isHovered;
    // Dimming wins over hovering: the flag is still stored, so that setDimmed (false) brings back
    // the right colour.
    if (! dimmed)
    {
        applyTextColour();
        repaint();
    }
}

void LabelOV::setDimmed (bool isDimmed)
{
    dimmed = isDimmed;
    applyTextColour();
    repaint();
}

void LabelOV::applyTextColour()
{
    setColour (juce::Label::textColourId, dimmed ? dimmedText : (hovered ? brightGrey : standardGrey));
}

void LabelOV::paint (juce::Graphics& g)
{
    // The background is owned but not a child, so that it stays behind the text.
    if (background != nullptr)
        background->paintEntireComponent (g, false);
    juce::Label::paint (g);
}

void LabelOV::resized()
{
    juce::Label::resized();
    if (background != nullptr)
        background->setSize (getWidth(), getHeight());
}

void LabelOV::componentMovedOrResized (juce::Component& component, bool, bool)
{
    // Other components this label may be listening to must not move it.
    if (&component != getAttachedComponent())
        return;
    // The label overlaps the control by 3 pixels: a control ending at 50 with a 15 pixel font
    // gives a label from 47 to 70.
    setBounds (component.getX(), component.getBottom() - 3, component.getWidth(),
               juce::roundToInt (getFont().getHeight()) + 8);
}

} // namespace ovf
