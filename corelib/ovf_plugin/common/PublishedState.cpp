#include "PublishedState.h"

#include <utility>

namespace ovf
{

PublishedState::PublishedState (juce::ValueTree storeRoot, Builder builder)
    : root (storeRoot), build (std::move (builder))
{
    root.addListener (this);
}

PublishedState::~PublishedState()
{
    stopTimer();
    root.removeListener (this);
}

void PublishedState::refresh()
{
    // While a restore is on its way the host reads that instead: no copy of
    // the store is made for nothing.
    if (! stale || isRestorePending())
        return;

    auto fresh = build();
    juce::ValueTree replaced; // released after the lock: it may be the last reference to a whole tree

    {
        const juce::SpinLock::ScopedLockType sl (lock);

        if (appliedRestore != latestRestore)
            return;

        replaced = std::exchange (published, fresh);
        stale = false;
    }
}

juce::ValueTree PublishedState::get() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return published;
}

juce::uint64 PublishedState::publishRestore (const juce::ValueTree& restored)
{
    juce::ValueTree replaced; // released after the lock
    const juce::SpinLock::ScopedLockType sl (lock);
    replaced = std::exchange (published, restored);
    return ++latestRestore;
}

bool PublishedState::isRestorePending() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return appliedRestore != latestRestore;
}

bool PublishedState::isSuperseded (juce::uint64 restore) const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return restore < latestRestore;
}

void PublishedState::restoreApplied (juce::uint64 restore)
{
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        appliedRestore = juce::jmax (appliedRestore, restore);
    }

    stale = true;
    refresh();
}

} // namespace ovf
