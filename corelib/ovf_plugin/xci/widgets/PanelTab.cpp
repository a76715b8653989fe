/*
 * Draws a panel's title tab with its round switch, and turns clicks into callbacks. Changes to the
 * text, lamp or child buttons go through layOut(), which works from the current height and sets
 * the width, so the height has to be set first. The tab listens to itself as well as to its child
 * buttons, and buttonClicked() tells the sources apart by pointer.
 */
#include "PanelTab.h"

#include "../../lookandfeel/LookAndFeelOV.h"

#include <cmath>

namespace ovf
{

OnOffPanelButton::OnOffPanelButton() : juce::Button ("OnOffPanelButton")
{
    setClickingTogglesState (true);
}

void OnOffPanelButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto colour = juce::Colour (getToggleState() ? 0xffffff00 : 0xff202020);
    // The one-pixel inset leaves room for the outline, half of whose 1.5 pixels falls outside the
    // ellipse; jmax keeps tiny buttons from giving a negative size.
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2),
                                       (float) juce::jmax (0, getHeight() - 2));

    g.setColour (colour);
    g.fillEllipse (area);
    g.setColour (colour.withMultipliedBrightness (0.8f));
    g.drawEllipse (area, 1.5f);
}

//==============================================================================
PanelTab::PanelTab() : juce::Button ({}), font (getStandardFont (0.0f))
{
    setClickingTogglesState (true);
    addListener (this);
}

PanelTab::~PanelTab()
{
    removeListener (this);
}

void PanelTab::setText (const juce::String& text)
{
    setButtonText (text);
    layOut();
}

// Packs the shown parts from the left with gaps of 3. At height 20 each part is 14 wide: close
// button at 3, lamp at 20, switch at 37, text at 54; a text 40 wide then makes the tab 97 wide.
// Parts that are not shown take no space.
void PanelTab::layOut()
{
    const int h = getHeight();
    const int b = h - 6;
    int x = 3;

    if (closeButton != nullptr)
    {
        closeButton->setBounds (3, 3, b, b);
        x = h;
    }

    if (lampShown)
    {
        lampBounds = {x, 3, b, b};
        x += b + 3;
    }

    if (onOffButton != nullptr)
    {
        onOffButton->setBounds (x, 3, b, b);
        x += b + 3;
    }

    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (getButtonText()));
    textBounds = {x, 0, textWidth, h};
    setSize (x + textWidth + 3, h);
}

void PanelTab::setShowCloseButton (bool show)
{
    if (show && closeButton == nullptr)
    {
        closeButton = std::make_unique<CloseButton>();
        addAndMakeVisible (*closeButton);
        closeButton->addListener (this);
    }
    else if (! show)
    {
        // Deletes the button, which also takes it out of the tab; a pointer from getCloseButton()
        // is valid only until then.
        closeButton.reset();
    }

    layOut();
}

void PanelTab::setShowOnOffButton (bool show)
{
    if (show && onOffButton == nullptr)
    {
        onOffButton = std::make_unique<OnOffPanelButton>();
        addAndMakeVisible (*onOffButton);
        onOffButton->addListener (this);
    }
    else if (! show)
    {
        onOffButton.reset();
    }

    layOut();
}

void PanelTab::setLamp (bool shown, const juce::String& colourName)
{
    lampShown = shown;
    lampColour = juce::Colours::findColourForName (colourName, juce::Colour (0xffffffff));
    layOut();
}

void PanelTab::setCorners (bool topLeft, bool bottomLeft)
{
    topLeftRound = topLeft;
    bottomLeftRound = bottomLeft;
    topRightRound = false;
    bottomRightRound = true;
    repaint();
}

void PanelTab::setOnOffState (bool on)
{
    if (onOffButton != nullptr)
        onOffButton->setToggleState (on, juce::dontSendNotification);
}

void PanelTab::buttonClicked (juce::Button* button)
{
    if (button == this)
    {
        // Clicking a tab that is already selected also flips its switch. The synchronous
        // notification re-enters this method as a switch click, so onOnOffClicked runs before
        // onTabClicked. This test comes first because onTabClicked may change the selection.
        if (selected && onOffButton != nullptr)
            onOffButton->setToggleState (! onOffButton->getToggleState(), juce::sendNotificationSync);

        if (onTabClicked)
            onTabClicked();
    }
    else if (button != nullptr && button == onOffButton.get())
    {
        if (onOnOffClicked)
            onOnOffClicked (onOffButton->getToggleState());
    }
    else if (button != nullptr && button == closeButton.get())
    {
        if (onCloseClicked)
            onCloseClicked();
    }
}

void PanelTab::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto textColour = juce::Colour (isMouseOver() && isEnabled() ? 0xff000000 : 0xff202020);

    juce::Path shape;
    // An unselected tab is one pixel shorter, and its text moves up by one to match.
    shape.addRoundedRectangle (0.0f, 0.0f, w, selected ? h : h - 1.0f, 4.0f, 4.0f, topLeftRound,
                               topRightRound, bottomLeftRound, bottomRightRound);
    g.setColour (standardGrey.withMultipliedBrightness (selected ? 0.8f : 0.6f));
    g.fillPath (shape);

    g.setColour (textColour);
    g.setFont (font);
    g.drawText (getButtonText(), selected ? textBounds : textBounds.translated (0, -1),
                juce::Justification::centred, false);

    if (lampShown)
    {
        const auto lamp = lampBounds.toFloat();
        // An unselected tab keeps its lamp's hue at a tenth of the brightness and draws no
        // outline.
        g.setColour (selected ? lampColour : lampColour.withMultipliedBrightness (0.1f));
        g.fillEllipse (lamp);

        if (selected)
        {
            g.setColour (lampColour.withMultipliedBrightness (0.8f));
            g.drawEllipse (lamp, 1.5f);
        }
    }
}

} // namespace ovf
