#include "GarbageCollector.h"

namespace ovf
{

GarbageCollectedObject::GarbageCollectedObject()
{
    SharedGarbageCollector()->add (this);
}

GarbageCollectedObject::~GarbageCollectedObject() = default;

GarbageCollector::GarbageCollector()
{
    startTimer (150);
}

GarbageCollector::~GarbageCollector()
{
    stopTimer();
    const juce::ScopedLock sl (lock);
    objects.clear();
}

void GarbageCollector::add (GarbageCollectedObject* object)
{
    const juce::ScopedLock sl (lock);
    objects.add (object);
}

int GarbageCollector::collect()
{
    juce::ReferenceCountedArray<GarbageCollectedObject> unused;

    {
        const juce::ScopedLock sl (lock);

        for (int i = objects.size(); --i >= 0;)
            if (objects.getObjectPointerUnchecked (i)->getReferenceCount() == 1)
                unused.add (objects.removeAndReturn (i));
    }

    // The objects die here, outside the lock.
    return unused.size();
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
