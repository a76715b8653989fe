#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovftest
{

/** Mouse events made by hand, for driving a component's mouse handlers
    directly without a window. */
struct SyntheticMouse
{
    /** An event on the component at the position, pressed at downPosition. */
    static juce::MouseEvent at (juce::Component& component, juce::Point<float> position,
                                juce::Point<float> downPosition, juce::ModifierKeys mods = {}, int clicks = 1,
                                bool dragged = false)
    {
        const auto time = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, time, downPosition, time, clicks, dragged);
    }

    static juce::MouseEvent at (juce::Component& component, juce::Point<float> position)
    {
        return at (component, position, position);
    }

    /** Presses the left button at from, drags upwards by the distance in steps, and releases. */
    static void dragUp (juce::Component& component, juce::Point<float> from, float distance, int steps = 4)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        component.mouseDown (at (component, from, from, left));

        for (int i = 1; i <= steps; ++i)
        {
            const auto to = from - juce::Point<float> (0.0f, distance * (float) i / (float) steps);
            component.mouseDrag (at (component, to, from, left, 1, true));
        }

        component.mouseUp (at (component, from - juce::Point<float> (0.0f, distance), from, {}, 1, true));
    }
};

} // namespace ovftest
