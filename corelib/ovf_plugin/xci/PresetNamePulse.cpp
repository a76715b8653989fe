/*
 * A changed name sets the pulse to 1.4, and each 50 ms tick shrinks it by 4 % until the ninth
 * settles it at 1.
 */
#include "PresetNamePulse.h"

namespace ovf
{

PresetNamePulse::PresetNamePulse (std::function<void()> onTick) : tick (std::move (onTick)) {}

PresetNamePulse::~PresetNamePulse()
{
    stopTimer();
}

void PresetNamePulse::setName (const juce::String& newName)
{
    if (newName == name)
        return;

    name = newName;
    pulse = 1.4f;
    startTimer (50);
}

void PresetNamePulse::timerCallback()
{
    pulse *= 0.96f;

    if (! (pulse >= 1.0f))
    {
        stopTimer();
        pulse = 1.0f;
    }

    // Also runs on the last tick, after the pulse is reset.
    if (tick != nullptr)
        tick();
}

} // namespace ovf
