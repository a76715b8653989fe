#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** Draws the backgrounds of the small framework controls. */
class Look
{
public:
    virtual ~Look() = default;

    /** A dark face with a faint outline; the highlight does not change it. */
    virtual void drawBackground (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted);

    /** The module's default look, made on first use (message thread only). */
    static Look& getDefault();
};

/** The bold caption text of the controls that draw through a Look. */
void drawLookText (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool highlighted);

/** A control that draws through a Look: its own, or the module's default. */
class LookClient
{
public:
    virtual ~LookClient() = default;

    void setLook (Look* newLook) noexcept { look = newLook; }
    Look& getLook() const { return look != nullptr ? *look : Look::getDefault(); }

    void setDrawBackground (bool shouldDraw) noexcept { drawBackground = shouldDraw; }
    bool getDrawBackground() const noexcept { return drawBackground; }

private:
    Look* look = nullptr;
    bool drawBackground = false;
};

} // namespace ovf
