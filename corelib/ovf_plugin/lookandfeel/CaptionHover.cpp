#include "CaptionHover.h"

#include "LabelOV.h"
#include "LookAndFeelOV.h"

namespace ovf
{

void setCaptionHovered (juce::Component& caption, bool hovered)
{
    // A framework caption keeps its dim grey until its control is switched on.
    if (auto* frameworkCaption = dynamic_cast<LabelOV*> (&caption))
    {
        frameworkCaption->setHovered (hovered);
        return;
    }

    if (auto* label = dynamic_cast<juce::Label*> (&caption))
    {
        label->setColour (juce::Label::textColourId, hovered ? brightGrey : standardGrey);
        label->repaint();
    }
}

} // namespace ovf
