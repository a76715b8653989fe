/*
 * Paints a clickable tag that accepts "modchan" drags, and the strip behind a caption. A drop acts
 * as a click, then a one-shot timer sends "notify/modchan" through the router.
 */
#include "ModRingLabel.h"

#include "../../interthread/MessageRouterProxy.h"

namespace ovf
{

ModRingLabel::ModRingLabel (MessageRouterProxy* routerToUse) : juce::Button ({}), router (routerToUse)
{
    setVisible (false);
}

void ModRingLabel::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    g.fillAll (juce::Colour (0xbf000000));
    g.setColour (highlighted ? colour : colour.withAlpha ((juce::uint8) 204));
    g.drawRect (getLocalBounds(), 1);
    g.setFont (11.0f);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
}

bool ModRingLabel::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == "modchan";
}

void ModRingLabel::itemDropped (const SourceDetails&)
{
    triggerClick();
    // triggerClick() only posts the click, so the delay lets it be handled before the tags are
    // told to hide.
    startTimer (350);
}

void ModRingLabel::timerCallback()
{
    stopTimer();

    if (router != nullptr)
        router->dispatch ("notify/modchan", "c");
}

LabelBackground::LabelBackground (juce::Colour c, bool left, bool right)
    : colour (c), extendLeft (left), extendRight (right)
{
    setInterceptsMouseClicks (false, false);
}

void LabelBackground::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (colour);
    // At width 100 the rounded strip spans 7 to 93; the right fill covers 14 to 100 and the left
    // one 0 to 14, squaring those ends.
    g.fillRoundedRectangle (7.0f, 4.0f, w - 14.0f, h - 8.0f, 5.0f);

    if (extendRight)
        g.fillRect (14.0f, 4.0f, w - 14.0f, h - 8.0f);

    if (extendLeft)
        g.fillRect (0.0f, 4.0f, 14.0f, h - 8.0f);
}

} // namespace ovf
