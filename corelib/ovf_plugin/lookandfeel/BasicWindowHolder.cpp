/*
 * Lays out and paints a titled frame around a component it does not own, and fades the holder in
 * and out. resized() turns the holder's size into the frame, title bar and content rectangles that
 * paint() reads, so it must run again whenever the held component or the preferred size changes. A
 * click on the close button takes the same setVisible() path as a call from the owner, and a flag
 * there tells such requests from the animator's own calls.
 */
#include "BasicWindowHolder.h"

#include "EmbeddedTypeface.h"
#include "LookAndFeelOV.h"

#include <OvfBinaryData.h>

namespace ovf
{

void drawCloseGlyph (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The caller goes on drawing in the same context, so the font set below must not outlast this
    // call.
    const juce::Graphics::ScopedSaveState state (g);

    // The holders' own copy of the icon font, made once and kept until the module unloads.
    static const juce::Typeface::Ptr iconFont = makeEmbeddedTypeface (
        OvfBinaryData::FontAwesome_otf, static_cast<size_t> (OvfBinaryData::FontAwesome_otfSize));

    if (iconFont != nullptr)
    {
        g.setFont (juce::Font (iconFont).withHeight (area.getHeight()));
        g.drawText (juce::String::charToString ((juce::juce_wchar) 0xf00d), area,
                    juce::Justification::centred, false);
        return;
    }

    // Without the icon font: the same cross, drawn.
    const auto cross = area.reduced (area.getWidth() * 0.25f, area.getHeight() * 0.25f);
    // A 12 by 12 area gets a 6 by 6 cross in its middle, 1.44 thick; below about 8 pixels of
    // height the thickness stays at 1.
    const auto thickness = juce::jmax (1.0f, area.getHeight() * 0.12f);
    g.drawLine ({cross.getTopLeft(), cross.getBottomRight()}, thickness);
    g.drawLine ({cross.getTopRight(), cross.getBottomLeft()}, thickness);
}

BasicWindowHolder::CloseButton::CloseButton() : juce::Button ("Close Button")
{
    setButtonText ("X");
}

void BasicWindowHolder::CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    g.fillAll (standardGrey);
    g.setColour (juce::Colour (0xff2e2d2c).withAlpha ((juce::uint8) (highlighted ? 178 : 102)));
    drawCloseGlyph (
        g, juce::Rectangle<int> (2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4))
               .toFloat());
    g.drawRoundedRectangle (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 1.0f, 2.0f);
}

BasicWindowHolder::BasicWindowHolder()
{
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);
}

BasicWindowHolder::~BasicWindowHolder()
{
    closeButton.removeListener (this);
}

void BasicWindowHolder::resized()
{
    if (heldComponent == nullptr)
        return;

    const int w = getWidth();
    const int h = getHeight();
    const int m = outerMargin;
    const int p = innerSpacing;
    const int t = titleBarHeight;

    int extraX = 0;
    int extraY = 0;

    // A preferred size centres a window of that content size in the holder.
    if (preferredWidth >= 1 && preferredHeight >= 1)
    {
        extraX = juce::jmax (0, (w - 2 * p - 2) - preferredWidth);
        extraY = juce::jmax (0, (h - t - 2 * p - 2) - preferredHeight);
    }

    // Half the spare space, rounded down, goes on each side, so an odd pixel widens the frame and
    // does not shift it. With no preferred size, a 400 by 300 holder gives a frame of 370 by 270
    // at (15, 15) and content of 350 by 230 at (25, 45).
    frame = {m + extraX / 2, m + extraY / 2, juce::jmax (0, w - 2 * m - 2 * (extraX / 2)),
             juce::jmax (0, h - 2 * m - 2 * (extraY / 2))};
    titleBar = {frame.getX() + 1, frame.getY() + 1, juce::jmax (0, frame.getWidth() - 2), t};
    content = {frame.getX() + p, frame.getY() + t + p, juce::jmax (0, frame.getWidth() - 2 * p),
               juce::jmax (0, frame.getHeight() - 2 * p - t)};

    heldComponent->setBounds (content);

    const int side = t < 5 ? 0 : t - 4;
    closeButton.setBounds (titleBar.getX() + 2, titleBar.getY() + 2, side, side);
}

void BasicWindowHolder::paint (juce::Graphics& g)
{
    g.fillAll (frameColour.withMultipliedBrightness (0.5f).withAlpha ((juce::uint8) 128));

    fillVerticalGradient (g, frame.toFloat(), frameColour);
    g.fillRect (frame);

    g.setColour (brightGrey.withAlpha ((juce::uint8) 51));
    g.drawRect (frame.toFloat(), borderThickness);

    // Painted after the frame and its outline; the bar starts one pixel inside the frame, which
    // leaves the outline visible.
    fillVerticalGradient (g, titleBar.toFloat(), brightGrey);
    g.fillRect (titleBar);

    g.setColour (frameColour);
    g.drawText (title,
                juce::Rectangle<int> (titleBar.getX() + 1, titleBar.getY() + 1,
                                      juce::jmax (0, titleBar.getWidth() - 2),
                                      juce::jmax (0, titleBar.getHeight() - 2)),
                juce::Justification::centred, true);
}

void BasicWindowHolder::setFrameColour (juce::Colour colour)
{
    frameColour = colour;
    repaint();
}

void BasicWindowHolder::setVisible (bool shouldBeVisible)
{
    // The animator shows and hides the component itself while it runs.
    if (settingVisibility)
    {
        juce::Component::setVisible (shouldBeVisible);
        return;
    }

    // animateComponent() calls the virtual setVisible() on this object; without the flag that call
    // would land in the code below and start another animation.
    const juce::ScopedValueSetter<bool> guard (settingVisibility, true);

    if (shouldBeVisible)
    {
        // A holder that is already fully opaque is only brought to the front; one still fading in
        // starts again from transparent.
        if (! (isVisible() && getAlpha() >= 1.0f))
        {
            setAlpha (0.0f);
            juce::Component::setVisible (true);
            animator.animateComponent (this, getBounds(), 1.0f, 150, false, 1.0, 1.0);
        }

        toFront (true);
        return;
    }

    // The fade-out runs on a snapshot (the proxy argument is true), so it must start while the
    // holder is still on screen; the holder itself can then be hidden at once.
    if (isShowing())
        animator.animateComponent (this, getBounds(), 0.0f, 200, true, 1.0, 1.0);

    juce::Component::setVisible (false);
}

void BasicWindowHolder::buttonClicked (juce::Button*)
{
    setVisible (false);
}

} // namespace ovf
