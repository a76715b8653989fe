#include <ovf_core/utils/GarbageCollector.h>
#include <support/MessagePump.h>

#include <gtest/gtest.h>

#include <thread>

namespace ovf
{
namespace
{

struct Tracked : public GarbageCollectedObject
{
    using Ptr = juce::ReferenceCountedObjectPtr<Tracked>;

    explicit Tracked (std::atomic<int>& deletionsToCount) : deletions (deletionsToCount) {}

    ~Tracked() override
    {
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
    Tracked::Ptr held (new Tracked (deletions));
    new Tracked (deletions); // only the collector holds this one
    Tracked::Ptr alsoHeld (new Tracked (deletions));

    EXPECT_EQ (collector.getNumObjects(), before + 3);
    EXPECT_EQ (collector.collect(), 1);
    EXPECT_EQ (deletions, 1);
    EXPECT_EQ (collector.getNumObjects(), before + 2);

    alsoHeld = nullptr;
    EXPECT_EQ (deletions, 1); // the collector's own reference keeps it
    EXPECT_EQ (collector.collect(), 1);
    EXPECT_EQ (deletions, 2);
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
    Tracked::Ptr object (new Tracked (deletions));
    Tracked::deletedOnMessageThread = false;

    std::thread audioThread ([&object] { object = nullptr; });
    audioThread.join();
    EXPECT_EQ (deletions, 0);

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
                    Tracked::Ptr temporary (new Tracked (deletions));
            });

    for (int i = 0; i < 20; ++i)
        collector.collect();

    for (auto& thread : threads)
        thread.join();

    // Objects made on other threads and dropped at once wait out their grace.
    juce::Thread::sleep ((int) GarbageCollector::offThreadGraceMilliseconds + 50);
    collector.collect();

    for (int waited = 0; waited < 5000 && deletions != 2000; waited += 50)
    {
        juce::Thread::sleep (50);
        collector.collect();
    }

    EXPECT_EQ (deletions, 2000);
    EXPECT_EQ (collector.getNumObjects(), before);
}

TEST (GarbageCollector, AnObjectMadeOnAnotherThreadSurvivesCollectionsUntilItsCreatorHoldsIt)
{
    auto& collector = *SharedGarbageCollector();
    std::atomic<int> deletions {0};
    std::atomic<Tracked*> made {nullptr};
    std::atomic<bool> mayHold {false};
    Tracked::Ptr held;

    // The creator stalls between "new" and taking its reference.
    std::thread creator (
        [&]
        {
            made = new Tracked (deletions);
            while (! mayHold)
                std::this_thread::yield();
            held = made.load();
        });

    while (made == nullptr)
        std::this_thread::yield();

    for (int i = 0; i < 5; ++i)
        collector.collect();

    EXPECT_EQ (deletions, 0);
    mayHold = true;
    creator.join();
    EXPECT_EQ (held->getReferenceCount(), 2);

    collector.collect();
    held = nullptr;
    collector.collect();
    EXPECT_EQ (deletions, 1) << "once seen held, it is collected like any other";
}

} // namespace
} // namespace ovf
