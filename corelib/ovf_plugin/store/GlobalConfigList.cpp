/*
 * Keeps one reference-counted array of configuration pointers for the whole process. Each handle
 * and each registration counts as a user: the first creates the array under a spin lock, and the
 * last to leave has it deleted. The configurations themselves are not owned here.
 */
#include "GlobalConfigList.h"

#include <atomic>
#include <thread>

namespace ovf
{

namespace
{
/** Spins a few times before giving the processor away between tries: the
    list is only held for the moment it takes to count a user. */
class ListLock
{
public:
    void enter() noexcept
    {
        for (int tries = 0; flag.test_and_set (std::memory_order_acquire); ++tries)
            if (tries >= 20)
                std::this_thread::yield();
    }

    void exit() noexcept { flag.clear (std::memory_order_release); }

private:
    std::atomic_flag flag = ATOMIC_FLAG_INIT;
};

struct ListHolder
{
    ListLock lock;
    int users = 0;
    juce::Array<GlobalConfig*>* list = nullptr;

    static ListHolder& get() noexcept
    {
        static ListHolder holder;
        return holder;
    }

    juce::Array<GlobalConfig*>* acquire()
    {
        lock.enter();

        if (users++ == 0)
            list = new juce::Array<GlobalConfig*>();

        auto* result = list;
        lock.exit();
        return result;
    }

    void release() noexcept
    {
        lock.enter();
        juce::Array<GlobalConfig*>* toDelete = nullptr;

        // Taking the pointer out under the lock leaves list null for the next first user, and lets
        // the delete run after the lock is free.
        if (--users == 0)
            std::swap (toDelete, list);

        lock.exit();
        delete toDelete;
    }
};
} // namespace

SharedGlobalConfigList::SharedGlobalConfigList() : list (ListHolder::get().acquire()) {}

SharedGlobalConfigList::SharedGlobalConfigList (const SharedGlobalConfigList&)
    : list (ListHolder::get().acquire())
{
}

SharedGlobalConfigList::~SharedGlobalConfigList()
{
    ListHolder::get().release();
}

void registerGlobalConfig (GlobalConfig* config)
{
    ListHolder::get().acquire()->add (config);
}

void unregisterGlobalConfig (GlobalConfig* config)
{
    auto& holder = ListHolder::get();

    // Only a pointer found in the list gives its use back, so unregistering it a second time
    // leaves the count alone.
    if (holder.list != nullptr && holder.list->removeAllInstancesOf (config) > 0)
        holder.release();
}

} // namespace ovf
