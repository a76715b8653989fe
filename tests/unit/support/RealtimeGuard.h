#pragma once

/** Counts heap calls and mutex locks made by the current thread while a guard
    is alive. The test binary replaces malloc and friends and pthread_mutex_lock
    for this, so JUCE's own allocations (which bypass operator new) count too. */
class RealtimeGuard
{
public:
    RealtimeGuard();
    ~RealtimeGuard();

    long getAllocations() const noexcept;
    long getLocks() const noexcept;

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;
};
