#pragma once

#include <juce_events/juce_events.h>

namespace ovf
{

/** An object whose last release may happen on the audio thread: the collector
    keeps a reference of its own, so the object is freed later on the message
    thread instead. */
class GarbageCollectedObject : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GarbageCollectedObject>;

    GarbageCollectedObject();
    ~GarbageCollectedObject() override;
};

/** The module's collector: every 150 ms it frees the objects that only it still
    references. Objects may be created on any thread, so its list is guarded. */
class GarbageCollector : private juce::Timer
{
public:
    GarbageCollector();
    ~GarbageCollector() override;

    void add (GarbageCollectedObject* object);

    /** Frees every object that nobody else references; returns how many. */
    int collect();

    int getNumObjects() const;

private:
    void timerCallback() override;

    juce::CriticalSection lock;
    juce::ReferenceCountedArray<GarbageCollectedObject> objects;
};

/** A reference to the module's collector; the collector lives while any exists. */
using SharedGarbageCollector = juce::SharedResourcePointer<GarbageCollector>;

} // namespace ovf
