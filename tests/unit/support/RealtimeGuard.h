#pragma once

namespace ovftest
{

/** Counts heap calls and mutex locks made by the current thread while a guard
    is alive. The test binary replaces malloc and friends and pthread_mutex_lock
    for this, so JUCE's own allocations (which bypass operator new) count too.
    Sanitizer builds bring their own allocator: there nothing is counted and
    isAvailable() is false. */
class RealtimeGuard
{
public:
    RealtimeGuard();
    ~RealtimeGuard();

    long getAllocations() const noexcept;
    long getFrees() const noexcept;
    long getLocks() const noexcept;

    /** True when allocations are really seen (checked with a probe allocation). */
    static bool isAvailable();

    RealtimeGuard (const RealtimeGuard&) = delete;
    RealtimeGuard& operator= (const RealtimeGuard&) = delete;
};

} // namespace ovftest
