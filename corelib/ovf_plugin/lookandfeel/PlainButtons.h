#pragma once

#include "Look.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** A filled triangle pointing in a direction (0 up, 1 down, 2 left, 3 right)
    inside the rectangle; any other direction gives an empty path. */
juce::Path makeArrowPath (int direction, juce::Rectangle<float> area);

/** A small framed button showing an arrow. */
class ButtonWithSmallArrow : public juce::Button
{
public:
    ButtonWithSmallArrow (const juce::String& name, int direction);

    void setDirection (int newDirection);
    int getDirection() const noexcept { return direction; }
    void setDrawFrame (bool shouldDraw);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    int direction;
    bool drawFrame = true;
};

/** A text button with a drop-down arrow at its right, drawn through a Look. */
class TextButtonWithDropDownArrow : public juce::Button, public LookClient
{
public:
    explicit TextButtonWithDropDownArrow (const juce::String& name);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
};

/** A flat grey button with black text. */
class BasicTextButton : public juce::Button
{
public:
    explicit BasicTextButton (const juce::String& name);

    void setDrawOutline (bool shouldDraw);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    bool drawOutline = false;
};

} // namespace ovf
