#include "CaptionHover.h"

#include "LookAndFeelOV.h"

namespace ovf
{

void setCaptionHovered (juce::Component& caption, bool hovered)
{
    if (auto* label = dynamic_cast<juce::Label*> (&caption))
    {
        label->setColour (juce::Label::textColourId, hovered ? brightGrey : standardGrey);
        label->repaint();
    }
}

} // namespace ovf
