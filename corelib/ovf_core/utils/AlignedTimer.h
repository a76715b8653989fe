#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

namespace ovf
{

/** A timer for work that recurs at a steady pace, used like juce::Timer. Its
    callbacks fall on a grid of 5 ms shared by the whole process, each period
    on its own multiples of the grid: timers of equal or commensurate periods
    are called in one go however far apart they were started. The message
    thread then wakes once for all of them instead of once each (through the
    host's run loop where a host lends its own), and what displays repaint is
    painted and sent to the window system in one pass. The periods are
    rounded to the grid. */
class AlignedTimer
{
public:
    static constexpr int gridMilliseconds = 5;

    AlignedTimer();
    virtual ~AlignedTimer();

    /** Starts or restarts the timer; the first call comes at the period's next
        multiple on the grid, at most one period from now. */
    void startTimer (int periodMilliseconds);
    void stopTimer();

    bool isTimerRunning() const noexcept { return periodSteps > 0; }
    int getTimerInterval() const noexcept { return periodSteps * gridMilliseconds; }

    virtual void timerCallback() = 0;

    class Clock;

    /** Lends a display's refreshes to every aligned timer of the process. Its
        owner calls refreshed() from the refresh callback on the message
        thread (an open editor's vertical blank): while refreshes keep coming,
        the timers that are due run in them, just before the window paints
        what they repainted, and the process's clock no longer wakes the
        message thread for them. When the refreshes pause the clock takes over
        again within a tenth of a second, and at once when this goes. */
    class DisplayRefresh
    {
    public:
        DisplayRefresh();
        ~DisplayRefresh();

        void refreshed();

    private:
        juce::SharedResourcePointer<Clock> clock;

        JUCE_DECLARE_NON_COPYABLE (DisplayRefresh)
    };

private:
    friend class Clock;

    juce::SharedResourcePointer<Clock> clock;
    std::atomic<int> periodSteps {0};
    juce::int64 nextStep = 0;

    JUCE_DECLARE_NON_COPYABLE (AlignedTimer)
};

} // namespace ovf
