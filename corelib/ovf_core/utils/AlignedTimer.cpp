#include "AlignedTimer.h"

#include <algorithm>
#include <vector>

namespace ovf
{

/** The one timer under all of a process's aligned timers. It sleeps until the
    earliest of them is due, so that it wakes no more often than they need;
    while a display's refresh calls them instead, it only checks now and then
    that the refreshes still come. */
class AlignedTimer::Clock : private juce::Timer
{
public:
    ~Clock() override { stopTimer(); }

    void add (AlignedTimer& timer, int steps)
    {
        const juce::ScopedLock sl (lock);
        timer.periodSteps = steps;

        if (std::find (timers.begin(), timers.end(), &timer) == timers.end())
            timers.push_back (&timer);

        timer.nextStep = nextMultiple (currentStep(), timer.periodSteps);
        schedule();
    }

    void refreshed()
    {
        const juce::ScopedLock sl (lock);
        lastRefresh = nowMilliseconds();

        if (! refreshDriven)
        {
            refreshDriven = true;
            schedule();
        }

        callDueTimers();
    }

    void refreshesEnded()
    {
        const juce::ScopedLock sl (lock);

        // Another display's refreshes, when they come, take over again.
        if (refreshDriven)
        {
            refreshDriven = false;
            schedule();
        }
    }

    void remove (AlignedTimer& timer)
    {
        const juce::ScopedLock sl (lock);
        timer.periodSteps = 0;
        timers.erase (std::remove (timers.begin(), timers.end(), &timer), timers.end());

        if (timers.empty())
            stopTimer();
    }

private:
    // A callback that the system timer delivers this early still counts as on time.
    static constexpr juce::int64 earlinessMilliseconds = 2;
    // How long refreshes may pause before the clock wakes for the timers again.
    static constexpr int backstopMilliseconds = 100;

    static juce::int64 nowMilliseconds() { return (juce::int64) juce::Time::getMillisecondCounterHiRes(); }

    static juce::int64 currentStep()
    {
        return (nowMilliseconds() + earlinessMilliseconds) / gridMilliseconds;
    }

    static juce::int64 nextMultiple (juce::int64 step, int periodSteps)
    {
        return (step / periodSteps + 1) * periodSteps;
    }

    void timerCallback() override
    {
        const juce::ScopedLock sl (lock);

        // A callback that runs the message loop (a modal dialog) must not
        // call the others again meanwhile; the timer keeps its last period.
        if (calling)
            return;

        if (refreshDriven)
        {
            if (nowMilliseconds() - lastRefresh < backstopMilliseconds)
                return;

            refreshDriven = false;
        }

        callDueTimers();
        schedule();
    }

    void callDueTimers()
    {
        if (calling)
            return;

        const juce::ScopedValueSetter<bool> callingNow (calling, true);
        const auto step = currentStep();

        due.clear();

        for (auto* timer : timers)
            if (timer->nextStep <= step)
                due.push_back (timer);

        for (auto* timer : due)
        {
            // A callback before may have stopped or restarted this one.
            if (std::find (timers.begin(), timers.end(), timer) == timers.end() || timer->nextStep > step)
                continue;

            timer->nextStep = nextMultiple (step, timer->periodSteps);

            // As juce::Timer does, the callback runs unlocked: another thread
            // starting or stopping a timer while it holds a lock that the
            // callback takes must not wait for it.
            const juce::ScopedUnlock unlocked (lock);
            timer->timerCallback();
        }
    }

    void schedule()
    {
        if (timers.empty())
        {
            stopTimer();
            return;
        }

        // The backstop keeps one steady period: restarting a juce::Timer wakes
        // its thread, which is what riding on the refreshes saves.
        if (refreshDriven)
        {
            if (getTimerInterval() != backstopMilliseconds)
                startTimer (backstopMilliseconds);

            return;
        }

        juce::int64 earliest = timers.front()->nextStep;

        for (auto* timer : timers)
            earliest = std::min (earliest, timer->nextStep);

        const auto delay = earliest * gridMilliseconds - nowMilliseconds();
        startTimer ((int) juce::jlimit<juce::int64> (1, 1000 * gridMilliseconds, delay));
    }

    juce::CriticalSection lock;
    std::vector<AlignedTimer*> timers;
    std::vector<AlignedTimer*> due;
    juce::int64 lastRefresh = 0;
    bool refreshDriven = false;
    bool calling = false;
};

AlignedTimer::AlignedTimer() = default;

AlignedTimer::~AlignedTimer()
{
    stopTimer();
}

void AlignedTimer::startTimer (int periodMilliseconds)
{
    clock->add (*this, juce::jmax (1, (periodMilliseconds + gridMilliseconds / 2) / gridMilliseconds));
}

AlignedTimer::DisplayRefresh::DisplayRefresh() = default;

AlignedTimer::DisplayRefresh::~DisplayRefresh()
{
    clock->refreshesEnded();
}

void AlignedTimer::DisplayRefresh::refreshed()
{
    clock->refreshed();
}

void AlignedTimer::stopTimer()
{
    if (periodSteps != 0)
        clock->remove (*this);
}

} // namespace ovf
