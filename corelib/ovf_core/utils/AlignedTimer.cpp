#include "AlignedTimer.h"

#include <algorithm>
#include <vector>

namespace ovf
{

/** The one timer under all of a process's aligned timers. It sleeps until the
    earliest of them is due, so that it wakes no more often than they need. */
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
        // call the others again meanwhile.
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

        schedule();
    }

    void schedule()
    {
        if (timers.empty())
        {
            stopTimer();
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

void AlignedTimer::stopTimer()
{
    if (periodSteps != 0)
        clock->remove (*this);
}

} // namespace ovf
