/*
 * Replaces the C allocation functions and pthread_mutex_lock with versions that count calls while
 * the calling thread's flag is set, then pass them on to the real ones. A guard's constructor
 * clears the thread's counters and raises the flag; its destructor lowers it. This state belongs
 * to the thread, not the guard, so guards must not overlap on one thread, and isAvailable, which
 * makes a guard itself, must not be called under another.
 */
#include "RealtimeGuard.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>

namespace
{
thread_local bool watching = false;
thread_local long allocations = 0;
thread_local long frees = 0;
thread_local long locks = 0;
} // namespace

#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)

extern "C"
{
    // glibc's own entry points: calling malloc or free by name from the replacements below would
    // recurse.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void __libc_free (void*);
    void* __libc_memalign (size_t, size_t);
}

namespace
{
inline void countAllocation() noexcept
{
    if (watching)
        ++allocations;
}

using MutexLock = int (*) (pthread_mutex_t*);

MutexLock realMutexLock()
{
    // RTLD_NEXT looks past this binary's own definition, so it finds the real lock and not the
    // replacement.
    static MutexLock real = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return real;
}

// Resolve before any test runs, so that the lookup itself is never watched.
[[maybe_unused]] const MutexLock resolvedAtStart = realMutexLock();
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        // Counted as one allocation, whether or not the block moves.
        countAllocation();
        return __libc_realloc (pointer, size);
    }

    void free (void* pointer)
    {
        // Freeing null does no heap work, so it does not count.
        if (pointer != nullptr && watching)
            ++frees;

        __libc_free (pointer);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        countAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        if (watching)
            ++locks;

        return realMutexLock() (mutex);
    }
}

#endif

namespace ovftest
{

RealtimeGuard::RealtimeGuard()
{
    allocations = 0;
    frees = 0;
    locks = 0;
    watching = true;
}

RealtimeGuard::~RealtimeGuard()
{
    watching = false;
}

long RealtimeGuard::getAllocations() const noexcept
{
    return allocations;
}

long RealtimeGuard::getFrees() const noexcept
{
    return frees;
}

long RealtimeGuard::getLocks() const noexcept
{
    return locks;
}

bool RealtimeGuard::isAvailable()
{
    // Called through a volatile pointer so the compiler cannot drop the pair.
    void* (*volatile allocate) (size_t) = std::malloc;
    RealtimeGuard probe;
    std::free (allocate (16));
    return probe.getAllocations() > 0;
}

} // namespace ovftest
