/*
 * Checks the path of audio blocks from a writer to the displays: a byte ring that stores whole
 * blocks as records, a manager that hands pending records to the listeners of each stream, and a
 * separate ring that keeps the latest samples. A stream takes blocks just while it has a reader,
 * so the tests register one before they expect a write to succeed. Reading is in two steps,
 * looking at the next record and then advancing past it. Sample values encode channel and
 * position, so a misplaced or torn block shows up as a wrong number.
 */
#include <ovf_plugin/interthread/AudioStreamListenerManager.h>
#include <ovf_plugin/interthread/DisplayRingBuffer.h>
#include <support/MessagePump.h>
#include <support/RealtimeGuard.h>

#include <gtest/gtest.h>

using ovftest::RealtimeGuard;

namespace
{
// Each sample is start + index + 1000 per channel, so with a start of 0 the last sample of a
// stereo block of 512 is 1511.
juce::AudioBuffer<float> rampBlock (int channels, int samples, float start)
{
    juce::AudioBuffer<float> block (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            block.setSample (c, i, start + (float) i + 1000.0f * (float) c);

    return block;
}

struct RecordingListener : ovf::AudioStreamListenerManager::StreamListener
{
    void streamDataReceived (const juce::String& name, const juce::AudioBuffer<float>& block,
                             double rate) override
    {
        // One text holds name, length and rate, so order and content can be compared as a single
        // list.
        received.add (name + ":" + juce::String (block.getNumSamples()) + "@" + juce::String (rate));
        firstSamples.add (block.getSample (0, 0));
    }

    juce::StringArray received;
    juce::Array<float> firstSamples;
};

TEST (AudioStreamFifo, DropsWholeBlocksWhenFullAndResumesAfterDraining)
{
    AudioStreamFifo stream ("output", 65536);
    const AudioStreamFifo::ScopedReader reader (stream);
    // Two channels of 512 floats are 4096 bytes, and 8 more go with each record. Fifteen records
    // take 61560 of the 65536 bytes, and the 3976 left are too few for another.
    const auto block = rampBlock (2, 512, 0.0f); // 4104 bytes a record

    int written = 0;
    while (stream.write (block, 512))
        ++written;

    EXPECT_EQ (15, written);
    EXPECT_FALSE (stream.write (block, 512));
    // The write that ended the loop counts as the first drop.
    EXPECT_EQ (2, stream.getDropCount());

    while (auto record = stream.readNext())
    {
        EXPECT_EQ (0.0f, record->getSample (0, 0));
        EXPECT_EQ (1511.0f, record->getSample (1, 511));
        // The record is checked before advancing, since advancing gives its space back to the
        // writer.
        stream.advance();
    }

    EXPECT_TRUE (stream.write (block, 512));
    // The count starts again once a write has succeeded.
    EXPECT_EQ (0, stream.getDropCount());
}

TEST (AudioStreamFifo, ABlockLargerThanTheRingIsAlwaysDropped)
{
    AudioStreamFifo stream ("input", 65536);
    const AudioStreamFifo::ScopedReader reader (stream);
    // 8191 samples in two channels need 65528 + 8 bytes, exactly the size of the ring, and are
    // refused. One sample fewer needs 65528 and fits, so a record must be smaller than the ring.
    EXPECT_FALSE (stream.write (rampBlock (2, 8191, 0.0f), 8191));
    EXPECT_TRUE (stream.write (rampBlock (2, 8190, 0.0f), 8190));
}

TEST (AudioStreamFifo, RecordsStayWholeAcrossTheLogicalEnd)
{
    AudioStreamFifo stream ("input", 1000);
    const AudioStreamFifo::ScopedReader reader (stream);
    float next = 0.0f;

    // 3-channel blocks of 10 samples are 128 bytes: positions walk around the ring.
    for (int round = 0; round < 50; ++round)
    {
        ASSERT_TRUE (stream.write (rampBlock (3, 10, next), 10));
        auto record = stream.readNext();
        ASSERT_NE (nullptr, record);
        // The last sample of the last channel lies at the record's far end, where a split would
        // show first.
        EXPECT_EQ (next + 9.0f + 2000.0f, record->getSample (2, 9));
        stream.advance();
        next += 10.0f;
    }

    EXPECT_EQ (nullptr, stream.readNext());
}

// Only an open editor reads a stream: an instance without one neither writes
// its streams nor keeps their rings.
TEST (AudioStreamFifo, IsWrittenAndHoldsItsRingOnlyWhileRead)
{
    AudioStreamFifo stream ("output", 65536);
    const auto block = rampBlock (2, 64, 1.0f);

    EXPECT_FALSE (stream.holdsRing());
    EXPECT_FALSE (stream.write (block, 64)) << "nobody reads";
    EXPECT_EQ (0, stream.getDropCount()) << "a write that nobody reads is no drop";

    stream.addReader();
    EXPECT_TRUE (stream.holdsRing());
    EXPECT_EQ (nullptr, stream.readNext()) << "the first reader finds the ring empty";
    EXPECT_TRUE (stream.write (block, 64));

    stream.addReader();
    // Readers are counted, so the stream goes on until as many have left as came.
    stream.removeReader();
    EXPECT_TRUE (stream.write (block, 64)) << "one reader is left";

    stream.removeReader();
    EXPECT_TRUE (stream.holdsRing()) << "the writer may be in a block: the ring waits for its next one";
    EXPECT_FALSE (stream.write (block, 64));
    // The ring is given back through the message loop, so the test has to pump messages for it.
    EXPECT_TRUE (ovftest::pumpMessagesUntil ([&stream] { return ! stream.holdsRing(); }))
        << "the writer has let go: the ring is given back";

    // A reader that comes back before the writer has let go keeps the ring,
    // but not what was left in it.
    stream.addReader();
    EXPECT_TRUE (stream.write (block, 64));
    stream.removeReader();
    stream.addReader();
    EXPECT_EQ (nullptr, stream.readNext());
    // A start of 5 tells this block from the discarded one, whose first sample was 1.
    EXPECT_TRUE (stream.write (rampBlock (2, 8, 5.0f), 8));
    auto record = stream.readNext();
    ASSERT_NE (nullptr, record);
    EXPECT_EQ (5.0f, record->getSample (0, 0));
    stream.removeReader();
}

// An editor's display manager reads its streams from its first listener until
// it goes with the editor.
TEST (AudioStreamListenerManager, ReadsItsStreamsWhileItLives)
{
    AudioStreamFifo input ("input", 65536), output ("output", 65536);
    StreamMap streams {{"input", &input}, {"output", &output}};
    RecordingListener listener;

    {
        // The inner scope ends the manager's life before the checks below, which expect its
        // reading to have stopped.
        ovf::AudioStreamListenerManager manager (streams);
        manager.addListener ("input", &listener);
        EXPECT_TRUE (input.write (rampBlock (2, 4, 1.0f), 4));
        EXPECT_FALSE (output.write (rampBlock (2, 4, 1.0f), 4)) << "nobody listens to it";
        manager.deliverPendingBlocks();
        // No rate was set on the stream, so the listener is given 44100.
        EXPECT_EQ (juce::StringArray ({"input:4@44100"}), listener.received);
    }

    EXPECT_FALSE (input.write (rampBlock (2, 4, 1.0f), 4));
    EXPECT_TRUE (ovftest::pumpMessagesUntil ([&input] { return ! input.holdsRing(); }));
    EXPECT_FALSE (output.holdsRing());
}

TEST (AudioStreamListenerManager, DeliversInOrderToListenersOfKnownStreamsOnly)
{
    AudioStreamFifo input ("input", 65536);
    input.setSampleRate (48000.0);
    StreamMap streams {{"input", &input}};
    ovf::AudioStreamListenerManager manager (streams);
    RecordingListener first, second, stranger;

    manager.addListener ("input", &first);
    manager.addListener ("input", &second);
    // A second entry would deliver each block twice and make the two lists below differ.
    manager.addListener ("input", &first); // twice has no effect
    manager.addListener ("sidechain", &stranger);

    input.write (rampBlock (2, 4, 1.0f), 4);
    input.write (rampBlock (2, 8, 2.0f), 8);
    manager.deliverPendingBlocks();

    EXPECT_EQ (juce::StringArray ({"input:4@48000", "input:8@48000"}), first.received);
    EXPECT_EQ (first.received, second.received);
    EXPECT_EQ (1.0f, first.firstSamples[0]);
    EXPECT_TRUE (stranger.received.isEmpty());
    // The manager works on the caller's map and not on a copy, so the new entry is visible here.
    EXPECT_EQ (1u, streams.count ("sidechain")) << "an unknown name is entered with no stream";
}

// The displays receive about a hundred blocks a second while the editor is
// open: once the first block has been delivered, delivering allocates nothing.
TEST (AudioStreamListenerManager, DeliveringBlocksAllocatesNothingOnceWarm)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations are not counted in this build";

    AudioStreamFifo output ("output", 65536);
    StreamMap streams {{"output", &output}};
    ovf::AudioStreamListenerManager manager (streams);
    struct SumListener : ovf::AudioStreamListenerManager::StreamListener
    {
        void streamDataReceived (const juce::String&, const juce::AudioBuffer<float>& block, double) override
        {
            sum += block.getSample (1, block.getNumSamples() - 1);
        }

        float sum = 0.0f;
    } listener;

    manager.addListener ("output", &listener);
    const auto block = rampBlock (2, 512, 1.0f);
    output.write (block, 512);
    // The first delivery may allocate, so it happens before counting starts.
    manager.deliverPendingBlocks();

    // No block is longer than the first, so what was set up for 512 samples is enough for all of
    // them.
    for (int samples : {512, 480, 64, 512})
        output.write (block, samples);

    // Made after the writes, so that just the delivery is counted.
    const RealtimeGuard guard;
    manager.deliverPendingBlocks();
    EXPECT_EQ (guard.getAllocations(), 0);
    // The last sample of channel 1 is the block's length plus 1000, so the sum proves that each
    // block arrived with its own length. The first 1512 comes from the warm-up.
    EXPECT_EQ (listener.sum, 1512.0f + 1512.0f + 1480.0f + 1064.0f + 1512.0f);
}

TEST (DisplayRingBuffer, SnapshotRunsFromOldestToNewest)
{
    DisplayRingBuffer ring (1, 8);
    ring.write (rampBlock (1, 5, 0.0f), 5);  // 0..4
    // Ten samples into a ring of eight push out the two oldest, 0 and 1.
    ring.write (rampBlock (1, 5, 10.0f), 5); // 10..14, wraps

    const auto snapshot = ring.getSnapshot();
    const float expected[] = {2, 3, 4, 10, 11, 12, 13, 14};

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (expected[i], snapshot.getSample (0, i)) << i;

    // Of 100 to 119 the last eight remain, so the snapshot runs from 112 to 119.
    ring.write (rampBlock (1, 20, 100.0f), 20); // longer than the ring: keeps the newest
    EXPECT_EQ (119.0f, ring.getSnapshot().getSample (0, 7));
    EXPECT_EQ (112.0f, ring.getSnapshot().getSample (0, 0));
}

} // namespace
