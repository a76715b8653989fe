#pragma once

/** Counts heap allocations (malloc, calloc, realloc, hence also operator new and
    JUCE's HeapBlock) made on the calling thread while an instance lives.

    The test binary routes malloc through a counting shim; sanitizer builds have
    their own allocator, so there isAvailable() is false and tests skip. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    long getCount() const noexcept { return count; }

    /** True when allocations are really seen (checked with a probe allocation). */
    static bool isAvailable();

private:
    long count = 0;
    long* previous = nullptr;
};
