/*
 * Shows notices one at a time and works through a queue as the user presses OK. showMessage() puts
 * a text on screen or, while showing is set, leaves it for buttonClicked() to bring up later. Only
 * a click that finds the queue empty hides the strip and clears showing, so that the next message
 * opens it afresh.
 */
#include "DialogBox.h"

#include "DrawingHelpers.h"
#include "LookAndFeelOV.h"

namespace ovf
{

DialogBox::DialogBox()
{
    okButton.addListener (this);
    addAndMakeVisible (okButton);
}

DialogBox::~DialogBox()
{
    okButton.removeListener (this);
}

void DialogBox::showMessage (const juce::String& text)
{
    if (showing)
    {
        // A repeat of a text on screen or waiting needs no Ok of its own.
        if (waiting.size() < maxWaiting && text != shownText && ! waiting.contains (text))
            waiting.add (text);

        return;
    }

    shownText = text;
    setVisible (true);
    toFront (false);
    setAlwaysOnTop (true);

    if (auto* parent = getParentComponent())
    {
        const auto third = juce::roundToInt (parent->getHeight() * 0.33);
        setBounds (0, third, parent->getWidth(), third);
    }

    showing = true;
    numButtons = 1;
    // setBounds() leads to resized() only when the size changes, and without a parent it is not
    // called, so the button is placed here in either case.
    resized();
    repaint();
}

void DialogBox::resized()
{
    // One button gives (60 - 10) / 2 = 25, half its width of 50, so in a strip 400 wide it runs
    // from 175 to 225.
    okButton.setBounds (getWidth() / 2 - (60 * numButtons - 10) / 2, getHeight() - 45, 50, 20);
}

void DialogBox::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    drawDialogBackdrop (g, w, h);

    if (shownText.isEmpty())
        return;

    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText (g.getCurrentFont(), shownText, 15.0f, 0.0f, w - 30.0f,
                             juce::Justification::horizontallyCentred);

    const auto textHeight = glyphs.getBoundingBox (0, -1, true).getHeight();

    if (h / 2.0f > textHeight / 2.0f)
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, h / 2.0f - textHeight / 2.0f);

    g.setColour (brightGrey);
    glyphs.draw (g);
}

void DialogBox::buttonClicked (juce::Button*)
{
    if (waiting.isEmpty())
    {
        exitModalState (0);
        setVisible (false);
        showing = false;
        return;
    }

    shownText = waiting[0];
    repaint();
    waiting.remove (0);
}

} // namespace ovf
