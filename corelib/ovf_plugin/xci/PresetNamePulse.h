#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

/** The name a top bar shows and its brightening when it changes: a different
    name starts the pulse at 1.4, and every 50 ms it shrinks by 0.96 until it
    is back at 1, calling onTick after each step so its owner repaints. */
class PresetNamePulse : private juce::Timer
{
public:
    explicit PresetNamePulse (std::function<void()> onTick);
    ~PresetNamePulse() override;

    /** Takes the name; only a different one restarts the pulse. */
    void setName (const juce::String& newName);

    const juce::String& getName() const noexcept { return name; }
    float getPulse() const noexcept { return pulse; }
    bool isPulsing() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> tick;
    juce::String name;
    float pulse = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (PresetNamePulse)
};

} // namespace ovf
