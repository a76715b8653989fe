#pragma once

#include <ovf_dsp/modulators/LfoWavetables.h>

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws one cycle of the wavetable into the area, one point per column:
    +1 at the top edge, -1 at the bottom, read as the LFO reads it. */
void drawWavetable (juce::Graphics& g, const ovf::LfoWavetable& table, int x, int y, int columns, int height);

/** The value the LFO reads at the 32-bit phase. */
float readWavetable (const ovf::LfoWavetable& table, juce::uint32 phase) noexcept;

/** Shows the chosen LFO shape and opens the shape menu (on mouse-down). The
    tables belong to the module's wavetable set, which outlives every editor. */
class LfoShapePushButton : public juce::Button
{
public:
    explicit LfoShapePushButton (const ovf::LfoWavetable& initialTable);

    void setWavetable (const ovf::LfoWavetable& newTable);
    const ovf::LfoWavetable& getWavetable() const noexcept { return *wavetable; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    const ovf::LfoWavetable* wavetable;
};

/** One item of the shape menu: the shape drawn on black, or on the menu's
    highlight colour while the mouse is over it. */
class WavetableMenuComponent : public juce::PopupMenu::CustomComponent, private juce::Timer
{
public:
    explicit WavetableMenuComponent (const ovf::LfoWavetable& table);
    ~WavetableMenuComponent() override;

    const ovf::LfoWavetable& getWavetable() const noexcept { return *wavetable; }

    void getIdealSize (int& idealWidth, int& idealHeight) override;
    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override { repaint(); }

    const ovf::LfoWavetable* wavetable;
};
