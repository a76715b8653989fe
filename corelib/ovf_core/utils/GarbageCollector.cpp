#include "GarbageCollector.h"

namespace ovf
{

GarbageCollectedObject::GarbageCollectedObject()
{
    // Null only while the collector itself is being built, which makes no objects.
    if (auto* collector = GarbageCollector::getInstance())
        collector->add (this);
}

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
    newcomers.clear();
}

void GarbageCollector::add (GarbageCollectedObject* object)
{
    const juce::ScopedLock sl (lock);

    // Collections run on the message thread, so an object made there is held
    // by its creator before the next one can look at it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        objects.add (object);
    else
        newcomers.push_back ({object, juce::Time::getMillisecondCounter()});
}

void GarbageCollector::admitNewcomers()
{
    const auto now = juce::Time::getMillisecondCounter();

    for (auto it = newcomers.begin(); it != newcomers.end();)
    {
        // Ours, in the newcomer entry, and at least one more.
        const bool heldElsewhere = it->object->getReferenceCount() > 1;

        if (heldElsewhere || now - it->registeredAt >= offThreadGraceMilliseconds)
        {
            objects.add (it->object.get());
            it = newcomers.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

int GarbageCollector::collect()
{
    juce::ReferenceCountedArray<GarbageCollectedObject> unused;

    {
        const juce::ScopedLock sl (lock);
        admitNewcomers();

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
    return objects.size() + (int) newcomers.size();
}

void GarbageCollector::timerCallback()
{
    collect();
}

} // namespace ovf
