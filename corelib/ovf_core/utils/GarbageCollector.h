#pragma once

#include <juce_events/juce_events.h>

#include <vector>

namespace ovf
{

/** An object whose last release may happen on the audio thread: the collector
    keeps a reference of its own, so the object is freed later on the message
    thread instead. Objects may be created on any thread. */
class GarbageCollectedObject : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GarbageCollectedObject>;

    GarbageCollectedObject();
    ~GarbageCollectedObject() override;
};

/** The module's collector: every 150 ms it frees the objects that only it still
    references. Objects may be created on any thread (a host may restore a state
    on its own thread), so its list is guarded.

    An object made on another thread registers before its creator has taken a
    reference to it: for a moment only the collector holds it. Such objects wait
    on a list of their own until someone else holds them, or for a grace period,
    so that a collection running meanwhile cannot free them under their creator. */
class GarbageCollector : public juce::DeletedAtShutdown, private juce::Timer
{
public:
    GarbageCollector();
    ~GarbageCollector() override;

    void add (GarbageCollectedObject* object);

    /** Frees every object that nobody else references; returns how many. */
    int collect();

    int getNumObjects() const;

    /** How long an object made off the message thread is kept without being held. */
    static constexpr juce::uint32 offThreadGraceMilliseconds = 500;

    JUCE_DECLARE_SINGLETON (GarbageCollector, false)

private:
    void timerCallback() override;

    struct NewcomerFromAnotherThread
    {
        GarbageCollectedObject::Ptr object;
        juce::uint32 registeredAt;
    };

    /** Moves the newcomers that someone holds, or that have waited long enough,
        to the main list. Called with the lock held. */
    void admitNewcomers();

    juce::CriticalSection lock;
    juce::ReferenceCountedArray<GarbageCollectedObject> objects;
    std::vector<NewcomerFromAnotherThread> newcomers;

    JUCE_DECLARE_NON_COPYABLE (GarbageCollector)
};

/** A handle on the module's collector, which is created on first use and lives
    until the module shuts down. Holding one is how a user says it relies on the
    collector; it never owns it. */
class SharedGarbageCollector
{
public:
    GarbageCollector* get() const { return GarbageCollector::getInstance(); }
    GarbageCollector* operator->() const { return get(); }
    GarbageCollector& operator*() const { return *get(); }
};

} // namespace ovf
