/*
 * Checks how changes to a store's "current" node reach the copy that the audio thread reads. A new
 * number or boolean for a property the copy already has is queued in the job FIFO at once; changes
 * the copy cannot take set a pending flag, and the next timerCallback() queues one whole copy.
 * Neither shows before the FIFO is drained, so the tests play both threads in turn: change the
 * store, tick if a copy is needed, then run the audio side. Building the mirror already queues a
 * first copy, so tests that expect an exact number of bytes drain it first.
 */
#include <support/ProcessorFixture.h>
#include <support/RealtimeGuard.h>

#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/CriticalThreadValueTree.h>
#include <ovf_plugin/store/StoreValue.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ovftest::ProcessorFixture;
using ovftest::RealtimeGuard;

using namespace ovf;

namespace
{
// Each call builds a fresh tree, so equal arguments give equal but distinct nodes. The label
// provides a text value, which the mirror treats differently from the numbers.
juce::ValueTree makeCurrent (int fx)
{
    juce::ValueTree current ("current");
    juce::ValueTree other ("other");
    other.setProperty ("fx", fx, nullptr);
    other.setProperty ("mode", 1, nullptr);
    other.setProperty ("label", "text", nullptr);
    juce::ValueTree routing ("input_routing");
    routing.setProperty ("enabled", true, nullptr);
    other.appendChild (routing, nullptr);
    current.appendChild (other, nullptr);
    return current;
}

// The layouts that travel through job FIFO 2.
constexpr int snapshotItemSize = 4 * (int) sizeof (void*);
// Compared exactly with getReadyBytes(), so a field added to a queued item has to be added here
// too.
constexpr int propertyItemSize = 3 * (int) sizeof (void*) + (int) sizeof (juce::var) +
                                 (int) sizeof (juce::Identifier) + (int) sizeof (juce::ValueTree);

/** A store with its mirror, and the job FIFO the audio thread drains. */
class MirrorTest : public ::testing::Test
{
protected:
    explicit MirrorTest (int fifoSize = 16384) : toAudioThread (fifoSize)
    {
        store.appendChild (makeCurrent (1), nullptr);
        mirror = std::make_unique<CriticalThreadValueTree> (StorePath (store, "/current"), toAudioThread);
    }

    StorePath mirrorPath (const char* relative) const
    {
        return StorePath (mirror->getMirrorRoot(), "/current").getChildPath (relative);
    }

    juce::ValueTree storeNode (const char* path) const { return StorePath (store, path).find(); }

    /** The start of an audio block. */
    void runAudioSide() { toAudioThread.processAll(); }

    // Queued copies are released by running them, as the processor does at teardown.
    void TearDown() override { runAudioSide(); }

    // Expected to be 1 after a drain; a higher number would mean that a replaced copy was left in
    // the root.
    int numCopiesInMirror() const
    {
        int copies = 0;

        for (const auto& child : mirror->getMirrorRoot())
            copies += child.hasType ("current") ? 1 : 0;

        return copies;
    }

    // Members are destroyed in reverse order, so the mirror goes before the FIFO and the store it
    // was given.
    juce::ValueTree store {"store"};
    MessageFifo toAudioThread;
    std::unique_ptr<CriticalThreadValueTree> mirror;
};

// With 8-byte pointers this FIFO has 64 bytes, of which the first copy, queued by the base
// constructor, takes 32.
class SmallFifoMirrorTest : public MirrorTest
{
protected:
    // Room for one snapshot item and no more.
    SmallFifoMirrorTest() : MirrorTest (2 * snapshotItemSize) {}
};
} // namespace

TEST_F (MirrorTest, AnExistingPropertyTravelsAsOneItem)
{
    const StoreValue<int> fx (mirrorPath ("/other[fx]"));
    runAudioSide();
    ASSERT_EQ (fx, 1);
    ASSERT_EQ (toAudioThread.getReadyBytes(), 0);

    storeNode ("/current/other").setProperty ("fx", 5, nullptr);
    EXPECT_EQ (toAudioThread.getReadyBytes(), propertyItemSize);
    EXPECT_FALSE (mirror->isSnapshotPending());
    EXPECT_EQ (fx, 1) << "nothing reaches the audio side before its next block";

    // An unchanged pointer after the drain shows that the value was written into the existing
    // copy.
    const auto* shown = mirror->getLatestCopy();
    runAudioSide();
    EXPECT_EQ (fx, 5);
    EXPECT_EQ (mirror->getLatestCopy(), shown) << "no new copy";
    EXPECT_EQ (numCopiesInMirror(), 1);

    // Changes below the node, and booleans, travel the same way.
    storeNode ("/current/other/input_routing").setProperty ("enabled", false, nullptr);
    // Made while the change still waits in the FIFO, so the binding reads false only once the
    // drain has applied it.
    const StoreValue<bool> enabled (mirrorPath ("/other/input_routing[enabled]"));
    runAudioSide();
    EXPECT_FALSE (enabled);
    EXPECT_FALSE (mirror->isSnapshotPending());
}

TEST_F (MirrorTest, WhatTheCopyCannotTakeWaitsForTheNextTick)
{
    runAudioSide();
    auto other = storeNode ("/current/other");

    struct Case
    {
        const char* what;
        std::function<void()> change;
    };

    // The cases run in order on one store and build on each other: label must still be text when 4
    // replaces it, "extra" must be added before it can be removed, and "fresh" is used again after
    // the loop.
    const Case cases[] = {
        {"a new property", [&] { other.setProperty ("fresh", 3, nullptr); }},
        {"a removed property", [&] { other.removeProperty ("mode", nullptr); }},
        // Replacing text on the audio thread would free the old text there.
        {"a text value", [&] { other.setProperty ("label", "other text", nullptr); }},
        {"a number replacing text", [&] { other.setProperty ("label", 4, nullptr); }},
        {"text replacing a number", [&] { other.setProperty ("fx", "7", nullptr); }},
        {"a node added", [&] { other.appendChild (juce::ValueTree ("extra"), nullptr); }},
        {"a node removed", [&] { other.removeChild (other.getChildWithName ("extra"), nullptr); }},
    };

    for (auto& c : cases)
    {
        c.change();
        EXPECT_TRUE (mirror->isSnapshotPending()) << c.what;
        EXPECT_EQ (toAudioThread.getReadyBytes(), 0) << c.what;

        mirror->timerCallback();
        EXPECT_FALSE (mirror->isSnapshotPending()) << c.what;
        EXPECT_EQ (toAudioThread.getReadyBytes(), snapshotItemSize) << c.what;

        runAudioSide();
        EXPECT_TRUE (mirror->getLatestCopy()->tree.isEquivalentTo (store.getChildWithName ("current")))
            << c.what;
        EXPECT_EQ (numCopiesInMirror(), 1) << c.what;
    }

    // The new copy takes plain property changes again.
    other.setProperty ("fresh", 8, nullptr);
    EXPECT_EQ (toAudioThread.getReadyBytes(), propertyItemSize);
}

TEST_F (MirrorTest, OneSnapshotPerTickHoweverManyChanges)
{
    runAudioSide();
    auto current = store.getChildWithName ("current");

    for (int i = 0; i < 5; ++i)
        current.appendChild (juce::ValueTree ("node" + juce::String (i)), nullptr);

    // The children are other and node0 to node4. Removing index 2 takes out node1; moving index 0
    // to 3 then gives node0, node2, node3, other, node4, so the copy must match in order too.
    current.removeChild (2, nullptr);
    current.moveChild (0, 3, nullptr);
    storeNode ("/current/other").setProperty ("fx", 9, nullptr); // carried by the snapshot

    EXPECT_EQ (toAudioThread.getReadyBytes(), 0);
    mirror->timerCallback();
    // The first tick clears the pending flag, so this one has nothing to send.
    mirror->timerCallback();
    EXPECT_EQ (toAudioThread.getReadyBytes(), snapshotItemSize);

    runAudioSide();
    EXPECT_TRUE (mirror->getLatestCopy()->tree.isEquivalentTo (current));
}

TEST_F (MirrorTest, APresetLoadLeavesOneCopyOfTheNewState)
{
    const StoreValue<int> fx (mirrorPath ("/other[fx]"));
    const StoreValue<bool> enabled (mirrorPath ("/other/input_routing[enabled]"));
    runAudioSide();

    auto loaded = makeCurrent (6);
    loaded.getChildWithName ("other")
        .getChildWithName ("input_routing")
        .setProperty ("enabled", false, nullptr);
    // The loaded tree itself takes the place of "current", so changing it further down changes the
    // live store.
    ASSERT_TRUE (applyStoreChange (store.getChildWithName ("current"), loaded));
    EXPECT_TRUE (mirror->isSnapshotPending());

    mirror->timerCallback();
    runAudioSide();
    EXPECT_EQ (fx, 6);
    EXPECT_FALSE (enabled);
    EXPECT_EQ (numCopiesInMirror(), 1);
    EXPECT_TRUE (mirror->getLatestCopy()->tree.isEquivalentTo (loaded));

    // The watcher follows the new node.
    loaded.getChildWithName ("other").setProperty ("fx", 2, nullptr);
    // Drained without a tick, so the 2 must have come as a property change.
    runAudioSide();
    EXPECT_EQ (fx, 2);
}

TEST_F (MirrorTest, ChangesThatFindTheFifoFullAreSentInOrderLater)
{
    const StoreValue<int> fx (mirrorPath ("/other[fx]"));
    runAudioSide();

    // No audio blocks run meanwhile (a host that is not processing).
    const int numChanges = 300;
    // If all 300 items fitted, nothing would be left unsent and the checks below would test
    // nothing.
    ASSERT_GT (numChanges * propertyItemSize, toAudioThread.getSize());

    // Values are queued one by one while they fit. After that fx waits as a single entry whose
    // value is replaced each time, ending at 300; mode then makes the second entry.
    for (int i = 1; i <= numChanges; ++i)
        storeNode ("/current/other").setProperty ("fx", i, nullptr);

    storeNode ("/current/other").setProperty ("mode", 2, nullptr);
    EXPECT_EQ (mirror->getNumUnsentChanges(), 2u) << "each property waits once, with its newest value";

    // The drain comes first because a tick can only send what there is room for. The limit of 10
    // turns a change that is never sent into a failure instead of an endless loop.
    for (int tick = 0; tick < 10 && mirror->getNumUnsentChanges() > 0; ++tick)
    {
        runAudioSide();
        mirror->timerCallback();
    }

    runAudioSide();
    EXPECT_EQ (mirror->getNumUnsentChanges(), 0u);
    EXPECT_FALSE (mirror->isSnapshotPending()) << "sent as property changes, not as a copy";
    EXPECT_EQ (fx, numChanges);
    EXPECT_EQ (StoreValue<int> (mirrorPath ("/other[mode]")), 2);
}

TEST_F (SmallFifoMirrorTest, ASnapshotThatDoesNotFitIsTriedAgainAtTheNextTick)
{
    // The first copy still waits in the FIFO.
    const StoreValue<int> fx (mirrorPath ("/other[fx]"));
    store.getChildWithName ("current").appendChild (juce::ValueTree ("extra"), nullptr);
    storeNode ("/current/other").setProperty ("fx", 4, nullptr);

    // The first copy still takes up the FIFO, so nothing is sent and the flag must stay set, or
    // both changes would be lost.
    mirror->timerCallback();
    EXPECT_TRUE (mirror->isSnapshotPending());

    runAudioSide();
    EXPECT_EQ (fx, 1);
    mirror->timerCallback();
    EXPECT_FALSE (mirror->isSnapshotPending());
    runAudioSide();
    EXPECT_EQ (fx, 4);
    EXPECT_TRUE (mirror->getLatestCopy()->tree.getChildWithName ("extra").isValid());
}

TEST_F (MirrorTest, ApplyingAllocatesFreesAndLocksNothing)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    // JUCE makes its shared null value on first use (registering its
    // destructor allocates); in a plug-in the message thread has long made it.
    (void) juce::NamedValueSet()[juce::Identifier ("unused")];

    // Bindings made before the first copy arrives, as the engine's are.
    const char* paths[] = {"/other[fx]", "/other[mode]", "/other/input_routing[enabled]", "/other[missing]"};
    // Twelve values over four paths, three on each: index 0 reads fx, 1 mode, 2 enabled and 3 a
    // property that is never set.
    std::vector<std::unique_ptr<StoreValue<int>>> values;

    for (int i = 0; i < 12; ++i)
        values.push_back (std::make_unique<StoreValue<int>> (mirrorPath (paths[i % 4])));

    // The assertion keeps an empty FIFO from passing as quiet; on failure it leaves only the
    // lambda. The guard comes after it, so that only the drain is counted.
    auto expectQuietAudioSide = [this] (const char* what)
    {
        ASSERT_GT (toAudioThread.getReadyBytes(), 0) << what;
        RealtimeGuard guard;
        runAudioSide();
        EXPECT_EQ (guard.getAllocations(), 0) << what;
        EXPECT_EQ (guard.getFrees(), 0) << what;
        EXPECT_EQ (guard.getLocks(), 0) << what;
    };

    expectQuietAudioSide ("the first copy replacing the provisional node");
    EXPECT_EQ (*values[0], 1);

    for (int round = 0; round < 3; ++round)
    {
        // Looked up again in each round, because the preset load of the round before replaced the
        // node.
        auto other = storeNode ("/current/other");
        other.setProperty ("fx", 10 + round, nullptr);
        other.setProperty ("mode", 20 + round, nullptr);
        // In rounds 0 and 2 the store already has true, and setting an equal value reports no
        // change, so only round 1 queues a third item.
        other.getChildWithName ("input_routing").setProperty ("enabled", round % 2 == 0, nullptr);
        expectQuietAudioSide ("property changes");
        EXPECT_EQ (*values[0], 10 + round);

        other.appendChild (juce::ValueTree ("extra"), nullptr);
        mirror->timerCallback();
        expectQuietAudioSide ("a snapshot");

        applyStoreChange (store.getChildWithName ("current"), makeCurrent (30 + round));
        mirror->timerCallback();
        expectQuietAudioSide ("a snapshot after a preset load");
        EXPECT_EQ (*values[0], 30 + round);
        EXPECT_EQ (*values[1], 1);
        EXPECT_EQ (*values[2], 1);
        EXPECT_EQ (*values[3], 0);
        EXPECT_EQ (numCopiesInMirror(), 1);
    }
}

class MirrorInProcessorTest : public ProcessorFixture
{
};

TEST_F (MirrorInProcessorTest, TheEngineFollowsTheStoreWithoutAllocating)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    auto& store = processor->getStore();
    auto& mirror = store.getAudioThreadMirror();
    auto other = StorePath (store.getRoot(), "/current/other").find();
    ASSERT_TRUE (other.isValid());

    for (int round = 0; round < 4; ++round)
    {
        buffer.clear();
        other.getChildWithName ("input_routing").setProperty ("channel_l_on", round % 2 == 0, nullptr);

        if (round % 2 == 1)
        {
            other.appendChild (juce::ValueTree ("extra"), nullptr);
            mirror.timerCallback();
        }

        // Made after the changes to the store, which may allocate, so that only processBlock() is
        // measured.
        RealtimeGuard guard;
        processor->processBlock (buffer, midi);
        EXPECT_EQ (guard.getAllocations() + guard.getFrees(), 0) << "round " << round;
        EXPECT_EQ (guard.getLocks(), 0) << "round " << round;
    }

    auto mirrored = StorePath (mirror.getMirrorRoot(), "/current/other/input_routing").find();
    // The last round is 3, an odd one, so the property ends as false. A missing node would read as
    // false too, hence the comparison of whole trees.
    EXPECT_FALSE ((bool) mirrored.getProperty ("channel_l_on"));
    EXPECT_TRUE (mirror.getLatestCopy()->tree.isEquivalentTo (store.getCurrent()));
}
