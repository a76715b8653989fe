#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** A small cross button, as on the panels' tabs. */
class CloseButton : public juce::Button
{
public:
    explicit CloseButton (const juce::String& name = "CloseButton") : juce::Button (name) {}
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** A raised three-pixel frame with a soft shadow at its right and bottom. */
class Border : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};

/** A one-pixel sunken frame. */
class NarrowSunkBorder : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;
};

} // namespace ovf
