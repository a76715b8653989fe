/*
 * These tests drive MessageFifo on a single thread, so byte positions, capacity and delivery
 * counts can be compared with exact numbers. Each item type starts with a run function and carries
 * a pointer to the log or counter it reports to, which must stay alive until the item has run.
 * Writing stores an item and processAll runs what is stored. The last two tests apply the same
 * items to PluginJobQueues, where the timer callback serves one direction and processToAudioThread
 * the other.
 */
#include <ovf_plugin/interthread/CriticalThreadMessageRouter.h>
#include <ovf_plugin/interthread/MessageFifo.h>
#include <ovf_plugin/interthread/PluginJobQueues.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct RunRecord
{
    int position;
    // Kept for comparing addresses; the item that stood there has already run and must not be read
    // through it.
    const char* address;
    int size;
    bool intact;
};

using RunLog = std::vector<RunRecord>;

template <int Size> struct SizedItem
{
    MessageFifo::RunFunction run;
    RunLog* log;
    // Fills the item up to exactly Size bytes after the two pointers: with 8-byte pointers,
    // SizedItem<48> has 32 bytes of fill and SizedItem<712> has 696.
    unsigned char fill[Size - 2 * sizeof (void*)];

    explicit SizedItem (RunLog& logToUse) : run (&runItem), log (&logToUse)
    {
        for (size_t i = 0; i < sizeof (fill); ++i)
            fill[i] = pattern (i);
    }

    // Neighbouring bytes differ and Size shifts the whole pattern, so displaced bytes or those of
    // another item size are noticed. For Size 48, byte 40 is 280 + 48 = 328, stored as 72.
    static unsigned char pattern (size_t i) { return (unsigned char) (i * 7 + Size); }

    static int runItem (void* address, int position)
    {
        auto* self = static_cast<SizedItem*> (address);
        bool intact = true;

        for (size_t i = 0; i < sizeof (fill); ++i)
            intact = intact && self->fill[i] == pattern (i);

        self->log->push_back ({position, static_cast<const char*> (address), Size, intact});
        return Size;
    }
};

// The wrap positions worked out below depend on these exact sizes, so padding must not creep in.
static_assert (sizeof (SizedItem<712>) == 712 && sizeof (SizedItem<48>) == 48);

// An item kind of 12 bytes would leave the next item 4 bytes off.
#pragma pack(push, 4)
struct OddItem
{
    // The packing keeps a 64-bit build at 8 + 4 = 12 bytes; with normal alignment the struct would
    // be padded to 16 and would no longer be odd.
    MessageFifo::RunFunction run;
    int value;
};
#pragma pack(pop)

static_assert (MessageFifo::keepsAlignment<ovf::MessageItem> && MessageFifo::keepsAlignment<SizedItem<48>>);
static_assert (! MessageFifo::keepsAlignment<OddItem>, "refused when written, at compile time");

// The lambda captures nothing, so it can serve as a plain function pointer; the counter reaches it
// as the target instead and must outlive the queued item.
ovf::MessageItem makeMessageItem (const juce::var& payload, int* deliveries)
{
    return ovf::MessageItem ([] (void* target, ovf::Msg&) { ++*static_cast<int*> (target); },
                             ovf::Msg {1, payload}, deliveries);
}

TEST (MessageFifo, HoldsAsManyMessageItemsAsFitBesideTheSpareByteAndReleasesTheirPayloads)
{
    MessageFifo fifo (ovf::PluginJobQueues::fifoSize);
    // A DynamicObject is reference counted, so its count tells how many items hold the payload,
    // plus one for this variable.
    juce::var payload (new juce::DynamicObject());
    auto* object = payload.getDynamicObject();
    int deliveries = 0;

    // On a 64-bit build an item takes 48 bytes: 16383 / 48 gives 341 items, which fill 16368
    // bytes.
    const int capacity = (ovf::PluginJobQueues::fifoSize - 1) / (int) sizeof (ovf::MessageItem);

    if constexpr (sizeof (void*) == 8)
    {
        ASSERT_EQ (capacity, 341);
    }

    for (int i = 0; i < capacity; ++i)
    {
        // This local item dies at the end of each pass, so the references counted after the loop
        // belong to the stored copies.
        auto item = makeMessageItem (payload, &deliveries);
        ASSERT_TRUE (fifo.write (item)) << "item " << i;
    }

    EXPECT_EQ (object->getReferenceCount(), 1 + capacity); // each queued item holds its copy

    {
        // The inner scope ends the refused item's life before the count is taken again. The write
        // position must not have moved either, as a refused write may leave no partial item
        // behind.
        auto refused = makeMessageItem (payload, &deliveries);
        EXPECT_FALSE (fifo.write (refused));
        EXPECT_EQ (fifo.getWritePosition(), capacity * (int) sizeof (ovf::MessageItem));
    }

    EXPECT_EQ (object->getReferenceCount(), 1 + capacity); // the refused copy went with the caller's item

    EXPECT_TRUE (fifo.processAll());
    EXPECT_EQ (deliveries, capacity);
    EXPECT_EQ (object->getReferenceCount(), 1);

    auto nowFits = makeMessageItem (payload, &deliveries);
    EXPECT_TRUE (fifo.write (nowFits));
    fifo.processAll(); // queued items own their payloads until they run
}

TEST (MessageFifo, ItemNearTheEndRunsOnIntoTheSecondHalfAndTheNextPositionWraps)
{
    MessageFifo fifo (16384);
    RunLog log;

    // Each filler runs at once, so the ring is empty when the 48-byte item arrives and just its
    // position, 8 bytes before the end, matters.
    for (int i = 0; i < 23; ++i) // 23 * 712 = 16376
    {
        SizedItem<712> filler (log);
        ASSERT_TRUE (fifo.write (filler));
        ASSERT_TRUE (fifo.processAll());
    }

    ASSERT_EQ (fifo.getWritePosition(), 16376);
    // The first filler was stored at position 0, so its address is the base against which the
    // later address is measured.
    const char* positionZero = log.front().address;

    SizedItem<48> item (log);
    ASSERT_TRUE (fifo.write (item));
    // 16376 + 48 = 16424, and taking off the ring size of 16384 leaves 40. The ready count must
    // still be 48 although the write position is now below the read position.
    EXPECT_EQ (fifo.getWritePosition(), 40);
    EXPECT_EQ (fifo.getReadyBytes(), 48);

    ASSERT_TRUE (fifo.processAll());
    const auto& last = log.back();
    EXPECT_EQ (last.position, 16376);
    EXPECT_EQ (last.address, positionZero + 16376); // bytes 16376 to 16423, in one piece
    EXPECT_TRUE (last.intact);
    EXPECT_EQ (fifo.getReadPosition(), 40);
    EXPECT_EQ (fifo.getReadyBytes(), 0);

    for (const auto& run : log)
        EXPECT_TRUE (run.intact);
}

// Writes a further item into its own FIFO when run, as a reader-side handler might.
struct ChainItem
{
    MessageFifo::RunFunction run;
    MessageFifo* fifo;
    int* runs;
    int remaining;

    // Each run writes a successor with remaining lowered by one, so the chain ends at 0. The write
    // happens while processAll is still inside this item.
    static int runItem (void* address, int)
    {
        auto* self = static_cast<ChainItem*> (address);
        ++*self->runs;

        if (self->remaining > 0)
        {
            ChainItem next {&runItem, self->fifo, self->runs, self->remaining - 1};
            self->fifo->write (next);
        }

        return (int) sizeof (ChainItem);
    }
};

TEST (MessageFifo, ProcessAllRunsEverythingReadyIncludingItemsWrittenMeanwhile)
{
    MessageFifo fifo (1024);
    int runs = 0;

    EXPECT_FALSE (fifo.processAll());

    ChainItem one {&ChainItem::runItem, &fifo, &runs, 0};
    ASSERT_TRUE (fifo.write (one));
    EXPECT_TRUE (fifo.processAll());
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (fifo.processAll());

    // Runs with remaining 3, 2, 1 and 0, which is four items; with the single item before it the
    // counter reaches 5, all within one processAll call.
    ChainItem chain {&ChainItem::runItem, &fifo, &runs, 3};
    ASSERT_TRUE (fifo.write (chain));
    EXPECT_TRUE (fifo.processAll());
    EXPECT_EQ (runs, 5);
    EXPECT_EQ (fifo.getReadyBytes(), 0);
}

TEST (MessageFifo, ClosedFifoRefusesWritesButStillRunsWhatWasQueued)
{
    // 1024 bytes leave ample room for two items, so the refusal below is due to closing and not to
    // a full queue.
    MessageFifo fifo (1024);
    int deliveries = 0;

    auto queued = makeMessageItem (1.0, &deliveries);
    ASSERT_TRUE (fifo.write (queued));

    fifo.setAccepting (false);
    auto refused = makeMessageItem (2.0, &deliveries);
    EXPECT_FALSE (fifo.write (refused));
    EXPECT_EQ (fifo.getWritePosition(), (int) sizeof (ovf::MessageItem));

    EXPECT_TRUE (fifo.processAll());
    EXPECT_EQ (deliveries, 1);

    fifo.setAccepting (true);
    // A refused item is still intact and can be offered again. It may stay queued at the end
    // because its payload is a plain double with nothing to release.
    EXPECT_TRUE (fifo.write (refused));
}

TEST (MessageFifo, EveryItemStaysAlignedWhateverTheLogicalSize)
{
    // A size that is not a multiple of the items' alignment would shift every
    // item after the first wrap.
    for (const int logicalSize : {1001, 1024, 4099})
    {
        MessageFifo fifo (logicalSize);
        EXPECT_EQ (fifo.getSize() % MessageFifo::itemAlignment, 0);
        EXPECT_GE (fifo.getSize(), logicalSize);
        RunLog log;

        // 200 items of 48 bytes make 9600 bytes, more than twice the largest size asked for, so
        // the items go past the end in each case.
        for (int i = 0; i < 200; ++i)
        {
            SizedItem<48> item (log);
            ASSERT_TRUE (fifo.write (item));
            ASSERT_TRUE (fifo.processAll());
        }

        for (const auto& run : log)
            ASSERT_EQ (reinterpret_cast<uintptr_t> (run.address) % alignof (ovf::MessageItem), 0u)
                << "logical size " << logicalSize << ", position " << run.position;
    }
}

TEST (PluginJobQueues, DrainsOnlyTheQueueTowardsTheMessageThreadOnItsTimer)
{
    ovf::PluginJobQueues queues;
    EXPECT_TRUE (queues.isTimerRunning());
    EXPECT_EQ (queues.getTimerInterval(), 50);

    for (auto* fifo :
         {&queues.getToMessageThread(), &queues.getToAudioThread(), &queues.getSpareToAudioThread()})
        EXPECT_EQ (fifo->getSize(), 16384);

    int toMessageThread = 0, toAudioThread = 0;
    auto up = makeMessageItem ({}, &toMessageThread);
    auto down = makeMessageItem ({}, &toAudioThread);
    ASSERT_TRUE (queues.getToMessageThread().write (up));
    ASSERT_TRUE (queues.getToAudioThread().write (down));

    // Called directly, so the test needs neither a running message loop nor the 50 ms wait.
    queues.timerCallback();
    EXPECT_EQ (toMessageThread, 1);
    EXPECT_EQ (toAudioThread, 0);

    queues.setAccepting (false);

    for (auto* fifo :
         {&queues.getToMessageThread(), &queues.getToAudioThread(), &queues.getSpareToAudioThread()})
    {
        auto item = makeMessageItem ({}, &toMessageThread);
        EXPECT_FALSE (fifo->write (item));
    }

    // Closing refuses new items but keeps those already stored, so the item written to this queue
    // earlier is still waiting.
    EXPECT_TRUE (queues.getToAudioThread().processAll()); // release what is still queued
}

TEST (PluginJobQueues, TheAudioThreadRunsWhatEitherQueueTowardsItHoldsAndNothingTwice)
{
    ovf::PluginJobQueues queues;
    int toAudioThread = 0, toMessageThread = 0;

    // Each queue towards the audio thread on its own, then both before one
    // block; an item towards the message thread rings nothing there.
    for (auto* fifo : {&queues.getToAudioThread(), &queues.getSpareToAudioThread()})
    {
        auto item = makeMessageItem ({}, &toAudioThread);
        ASSERT_TRUE (fifo->write (item));
    }

    auto up = makeMessageItem ({}, &toMessageThread);
    ASSERT_TRUE (queues.getToMessageThread().write (up));

    queues.processToAudioThread();
    EXPECT_EQ (toAudioThread, 2);

    // A second block without new writes must not run the two items again.
    queues.processToAudioThread();
    EXPECT_EQ (toAudioThread, 2);

    // Written to the spare queue alone, which shows that it is served even when the main queue has
    // nothing ready.
    auto later = makeMessageItem ({}, &toAudioThread);
    ASSERT_TRUE (queues.getSpareToAudioThread().write (later));
    queues.processToAudioThread();
    EXPECT_EQ (toAudioThread, 3);
    EXPECT_EQ (toMessageThread, 0);

    queues.timerCallback();
    EXPECT_EQ (toMessageThread, 1);
}

} // namespace
