#include "GarbageCollector.h"

namespace ovf
{

GarbageCollectedObject::GarbageCollectedObject (Creation) {}

GarbageCollectedObject::~GarbageCollectedObject() = default;

JUCE_IMPLEMENT_SINGLETON (GarbageCollector)

GarbageCollector::GarbageCollector()
{
    startTimer (150);
}

GarbageCollector::~GarbageCollector()
{
    clearSingletonInstance();

    // Freeing one object may drop the last outside reference to another, so a
    // few passes empty chains of objects.
    for (int pass = 0; pass < 100 && getNumObjects() > 0; ++pass)
        if (collect() == 0)
            break;

    stopTimer();

    // Objects still referenced elsewhere keep living; their last holder frees them.
    const juce::ScopedLock sl (lock);
    objects.clear();
}

void GarbageCollector::add (GarbageCollectedObject& object)
{
    const juce::ScopedLock sl (lock);
    objects.add (&object);
}

int GarbageCollector::collect()
{
    juce::ReferenceCountedArray<GarbageCollectedObject> unused;

    {
        const juce::ScopedLock sl (lock);

        for (int i = 0; i < objects.size();)
        {
            if (objects.getObjectPointerUnchecked (i)->getReferenceCount() == 1)
                unused.add (objects.removeAndReturn (i));
            else
                ++i;
        }
    }

    // The objects die here, outside the lock, so their destructors may make new ones.
    const int numFreed = unused.size();
    unused.clear();
    return numFreed;
}

int GarbageCollector::getNumObjects() const
{
    const juce::ScopedLock sl (lock);
    return objects.size();
}

void GarbageCollector::timerCallback()
{
    collect();
}

} // namespace ovf
