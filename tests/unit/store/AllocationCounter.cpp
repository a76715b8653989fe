/*
 * Counts heap allocations made by the current thread while a ScopedAllocationCounter is alive.
 * Replacements for malloc, calloc and realloc bump the active counter, then pass the request to
 * glibc. They are left out under the address and thread sanitizers.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>

namespace
{
thread_local long* activeCounter = nullptr;

void countAllocation() noexcept
{
    if (activeCounter != nullptr)
        ++*activeCounter;
}
} // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C"
{
    void* __libc_malloc (size_t size);
    void* __libc_calloc (size_t count, size_t size);
    void* __libc_realloc (void* block, size_t size);

    void* malloc (size_t size) noexcept
    {
        // Forwarding to the __libc_ entry point avoids calling this replacement again.
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* block, size_t size) noexcept
    {
        countAllocation();
        return __libc_realloc (block, size);
    }
}
#endif

// Scopes nest: the inner one takes over counting, and the outer one does not see its allocations.
ScopedAllocationCounter::ScopedAllocationCounter() : previous (activeCounter)
{
    activeCounter = &count;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    activeCounter = previous;
}

bool ScopedAllocationCounter::isAvailable()
{
    // Called through a volatile pointer so the compiler cannot drop the pair.
    void* (*volatile allocate) (size_t) = std::malloc;
    // Without the replacements the probe stays at 0, giving false.
    ScopedAllocationCounter probe;
    std::free (allocate (16));
    return probe.getCount() > 0;
}
