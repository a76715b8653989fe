#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <map>

namespace ovf
{

/** Runs functions after a delay, once or repeatedly, each under its own id
    (the first id is 201). Message thread only. */
class DelayedCallbacks : public juce::MultiTimer
{
public:
    DelayedCallbacks() = default;
    ~DelayedCallbacks() override;

    /** Stores the function under a fresh id and starts its timer; with a delay
        of 0 the function is kept but never runs. */
    int callAfter (std::function<void()> function, int delayMs, bool oneShot);

    /** Drops the entry and stops its timer. */
    void removeCallback (int id);

    bool hasCallback (int id) const { return functions.count (id) != 0; }

    void timerCallback (int id) override;

private:
    int lastId = 200;
    std::map<int, std::function<void()>> functions;
    std::map<int, bool> oneShot;

    JUCE_DECLARE_NON_COPYABLE (DelayedCallbacks)
};

} // namespace ovf
