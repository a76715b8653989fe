/*
 * Checks that the collector keeps a reference of its own to what create makes, and that collect
 * frees just the objects nobody else holds and returns their number. Objects are made and released
 * on several threads, but deleted on the thread that collects. The collector may already hold
 * other objects, so counts are compared with one taken at the start. The test objects refer to a
 * counter local to the test, so they must be freed before it returns.
 */
#include <ovf_core/utils/GarbageCollector.h>
#include <support/MessagePump.h>
#include <support/Waiting.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace ovf
{
namespace
{

struct Tracked : public GarbageCollectedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<Tracked>;

    Tracked (Creation creation, std::atomic<int>& deletionsToCount)
        : GarbageCollectedObject (creation), deletions (deletionsToCount)
    {
    }

    ~Tracked() override
    {
        // Set before the count rises, so whoever sees the new count can rely on the flag.
        deletedOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        ++deletions;
    }

    std::atomic<int>& deletions;
    static inline std::atomic<bool> deletedOnMessageThread {false};
};

TEST (GarbageCollector, FreesOnlyObjectsNobodyElseHolds)
{
    auto& collector = *SharedGarbageCollector();
    collector.collect();
    const int before = collector.getNumObjects();

    std::atomic<int> deletions {0};
    auto held = GarbageCollector::create<Tracked> (deletions);
    GarbageCollector::create<Tracked> (deletions); // only the collector holds this one
    auto alsoHeld = GarbageCollector::create<Tracked> (deletions);

    EXPECT_EQ (collector.getNumObjects(), before + 3);
    EXPECT_EQ (collector.collect(), 1);
    EXPECT_EQ (deletions, 1);
    EXPECT_EQ (collector.getNumObjects(), before + 2);

    alsoHeld = nullptr;
    EXPECT_EQ (deletions, 1); // the collector's own reference keeps it
    EXPECT_EQ (collector.collect(), 1);
    EXPECT_EQ (deletions, 2);
    // One reference is held, the other the collector's own; in this state collect must leave an
    // object alone.
    EXPECT_EQ (held->getReferenceCount(), 2);

    // Nothing of this test may outlive its counter.
    held = nullptr;
    EXPECT_EQ (collector.collect(), 1);
    EXPECT_EQ (deletions, 3);
}

TEST (GarbageCollector, AnObjectReleasedOnAnotherThreadIsDeletedOnTheMessageThreadByTheTimer)
{
    SharedGarbageCollector()->collect();

    std::atomic<int> deletions {0};
    auto object = GarbageCollector::create<Tracked> (deletions);
    Tracked::deletedOnMessageThread = false;

    std::thread audioThread ([&object] { object = nullptr; });
    audioThread.join();
    EXPECT_EQ (deletions, 0);

    // The timer fires only while messages are handled, so the loop has to run here for the object
    // to go. The release on the other thread merely left the collector's reference as the last.
    ovftest::pumpMessagesUntil ([&] { return deletions != 0; }, 5000);

    EXPECT_EQ (deletions, 1);
    EXPECT_TRUE (Tracked::deletedOnMessageThread);
}

TEST (GarbageCollector, ObjectsMayBeCreatedFromManyThreadsAtOnce)
{
    auto& collector = *SharedGarbageCollector();
    collector.collect();
    const int before = collector.getNumObjects();
    std::atomic<int> deletions {0};

    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
        threads.emplace_back (
            [&deletions]
            {
                for (int i = 0; i < 500; ++i)
                    GarbageCollector::create<Tracked> (deletions);
            });

    // These collections may overlap with the four threads' creations, and how many objects each
    // one frees is not fixed, so just the total of 4 x 500 = 2000 is checked after the joins.
    for (int i = 0; i < 20; ++i)
        collector.collect();

    for (auto& thread : threads)
        thread.join();

    collector.collect();
    EXPECT_EQ (deletions, 2000);
    EXPECT_EQ (collector.getNumObjects(), before);
}

/** Its constructor is held up until the test lets it go on, as a large
    state restored on a loaded machine might be held up. */
struct SlowToMake : public GarbageCollectedObject
{
    SlowToMake (Creation creation, std::atomic<int>& deletionsToCount, const std::function<void()>& holdUp)
        : GarbageCollectedObject (creation), deletions (deletionsToCount)
    {
        // The base part is built but value is not yet set, so a collection that freed the object
        // now would destroy it half made.
        holdUp();
        value = 42;
    }

    ~SlowToMake() override { ++deletions; }

    std::atomic<int>& deletions;
    int value = 0;
};

TEST (GarbageCollector, ACreatorHeldUpForLongKeepsItsObjectAndWhatNobodyHoldsIsStillFreed)
{
    auto& collector = *SharedGarbageCollector();
    std::atomic<int> deletions {0};
    int seen = 0;

    // The creator stops at each stage until the collector has run a few
    // times while it was held there.
    enum Stage
    {
        starting,
        inTheMaking,
        holdingIt,
        done
    };
    std::atomic<int> stage {starting}, collectionsAllowedUpTo {0}, collections {0};
    const auto holdUpAt = [&] (Stage reached)
    {
        stage = reached;
        // The limit still equals collections at this point, so the loop below adds none in
        // between: the first stop runs from 0 to 3, the second from 3 to 6.
        const int until = collections + 3;
        collectionsAllowedUpTo = until;
        ovftest::waitUntil ([&] { return collections >= until; }, "collections while the creator is held up");
    };

    std::thread creator (
        [&]
        {
            auto object = GarbageCollector::create<SlowToMake> (deletions, [&] { holdUpAt (inTheMaking); });
            holdUpAt (holdingIt);
            seen = object->value;
            object = nullptr;
            stage = done;
        });

    // Collects only while the creator is held, so each stage sees its collections.
    ovftest::waitUntil (
        [&]
        {
            // At the limit this loop stops collecting, even if stage has not yet moved on, so it
            // cannot free the object after the creator's release, and deletions is still 0 below.
            if (stage != starting && stage != done && collections < collectionsAllowedUpTo)
            {
                collector.collect();
                // Counted after collect has returned, so the creator moves on only when the
                // collection is over.
                ++collections;
            }

            return stage == done;
        },
        "the creator to finish");

    creator.join();
    EXPECT_EQ (collections, 6);
    EXPECT_EQ (seen, 42);
    EXPECT_EQ (deletions, 0) << "the collector still holds it, so only a collection frees it";

    collector.collect();
    EXPECT_EQ (deletions, 1);
}

} // namespace
} // namespace ovf
