/*
 * Shows a column of captioned lamps and keeps at most one lit. A click does not light a lamp by
 * itself: it only reports the index through onItemClicked, and selectIndex changes what is lit.
 */
#include "StatusLamps.h"

#include "LookAndFeelOV.h"

namespace ovf
{

StatusLamps::Item::Item (const juce::String& text, juce::Colour colour)
    : juce::Button (text), lampColour (colour)
{
    setButtonText (text);
}

void StatusLamps::Item::setLit (bool shouldBeLit)
{
    lit = shouldBeLit;
    repaint();
}

void StatusLamps::Item::paintButton (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto height = getHeight();
    // The lamp is a disc with a one-pixel margin: a row 20 high gives a diameter of 18, and a row
    // under 2 high gives 0.
    const auto diameter = static_cast<float> (juce::jmax (0, height - 2));
    g.setColour (lit ? lampColour : lampColour.withBrightness (0.1f));
    g.fillEllipse (1.0f, 1.0f, diameter, diameter);

    g.setFont (getStandardFont (-0.5f));
    g.setColour (isHighlighted ? brightGrey : standardGrey);
    g.drawText (getButtonText(), height + 1, 0, juce::jmax (0, getWidth() - height - 1), height,
                juce::Justification::centredLeft, true);
}

void StatusLamps::setItems (const juce::StringArray& texts, const juce::Array<juce::Colour>& colours)
{
    items.clear();
    selectedIndex = -1;
    for (int i = 0; i < texts.size(); ++i)
    {
        auto* item = items.add (new Item (texts[i], colours[i]));
        item->onClick = [this, i]
        {
            if (onItemClicked)
                onItemClicked (i);
        };
        addAndMakeVisible (item);
    }
    resized();
}

void StatusLamps::selectIndex (int index)
{
    // An index out of range becomes -1, which matches no item, so the loop darkens them all.
    selectedIndex = juce::isPositiveAndBelow (index, items.size()) ? index : -1;
    for (int i = 0; i < items.size(); ++i)
        items[i]->setLit (i == selectedIndex);
}

void StatusLamps::resized()
{
    if (items.isEmpty())
        return;
    // Whole pixels only: 100 high with 3 items gives rows of 33 and leaves 1 pixel free at the
    // bottom.
    const int itemHeight = getHeight() / items.size();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setBounds (0, i * itemHeight, getWidth(), itemHeight);
}

} // namespace ovf
