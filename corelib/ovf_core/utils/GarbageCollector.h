#pragma once

#include <juce_events/juce_events.h>

#include <utility>

namespace ovf
{

/** An object whose last release may happen on the audio thread: the collector
    keeps a reference of its own, so the object is freed later on the message
    thread instead. Made only by GarbageCollector::create, on any thread. */
class GarbageCollectedObject : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GarbageCollectedObject>;

    /** Handed to the constructors by GarbageCollector::create and by nothing
        else, so that an object cannot be made with a plain new. */
    class Creation
    {
        Creation() {}
        friend class GarbageCollector;
    };

    ~GarbageCollectedObject() override;

protected:
    explicit GarbageCollectedObject (Creation);
};

/** The module's collector: every 150 ms, on the message thread, it frees the
    objects that only it still references. Objects may be made on any thread (a
    host may restore a state on its own thread), so its list is guarded.

    The collector sees an object only after its creator holds it, so a
    collection can never take an object from under a creator, however long
    that creator is held up. */
class GarbageCollector : public juce::DeletedAtShutdown, private juce::Timer
{
public:
    GarbageCollector();
    ~GarbageCollector() override;

    /** Makes an object, takes the creator's reference, and only then hands
        the object to the collector. Any thread. */
    template <typename Object, typename... Args>
    static juce::ReferenceCountedObjectPtr<Object> create (Args&&... args)
    {
        juce::ReferenceCountedObjectPtr<Object> object (
            new Object (GarbageCollectedObject::Creation(), std::forward<Args> (args)...));

        // Null only while the collector itself is being built, which makes no objects.
        if (auto* collector = getInstance())
            collector->add (*object);

        return object;
    }

    /** Frees every object that nobody else references; returns how many. */
    int collect();

    int getNumObjects() const;

    JUCE_DECLARE_SINGLETON (GarbageCollector, false)

private:
    void add (GarbageCollectedObject& object);
    void timerCallback() override;

    juce::CriticalSection lock;
    juce::ReferenceCountedArray<GarbageCollectedObject> objects;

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
