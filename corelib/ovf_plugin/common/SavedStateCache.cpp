/*
 * Keeps a serialised copy of the store that tree changes mark stale and a timer renews. The lock
 * covers only the copy, never the serialising.
 */
#include "SavedStateCache.h"

namespace ovf
{

SavedStateCache::SavedStateCache (juce::ValueTree storeRoot, Serialiser serialiser)
    : root (storeRoot), serialise (std::move (serialiser))
{
    root.addListener (this);
    refresh();
    startTimer (50);
}

SavedStateCache::~SavedStateCache()
{
    stopTimer();
    root.removeListener (this);
}

void SavedStateCache::getState (juce::MemoryBlock& destination)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        refresh();

    const juce::SpinLock::ScopedLockType sl (lock);

    if (! cached.isEmpty())
        destination = cached;
}

void SavedStateCache::refresh()
{
    // Cleared before serialising, so that a change made meanwhile marks the cache stale again.
    stale = false;
    juce::MemoryBlock fresh;
    serialise (fresh);

    const juce::SpinLock::ScopedLockType sl (lock);
    // The old chunk moves into fresh, which is destroyed after the lock is released.
    cached.swapWith (fresh);
}

void SavedStateCache::timerCallback()
{
    if (stale)
        refresh();
}

} // namespace ovf
