#include "CaptionHover.h"

#include "LookAndFeelOV.h"

namespace ovf
{

void setCaptionHovered (juce::Component& caption, bool hovered)
{
    if (auto* label = dynamic_cast<juce::Label*> (&caption))
    {
        label->getProperties().set ("hovered", hovered);

        // A dimmed caption keeps its dim grey until its control is switched on.
        if ((bool) label->getProperties()["dimmed"])
            return;

        label->setColour (juce::Label::textColourId, hovered ? brightGrey : standardGrey);
        label->repaint();
    }
}

} // namespace ovf
