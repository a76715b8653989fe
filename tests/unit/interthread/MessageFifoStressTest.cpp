/*
 * A writer thread pushes 60000 items of six kinds through one MessageFifo while a reader thread
 * runs them. Each item carries data computed from its sequence number, so the reader can recompute
 * that data and detect damage without sharing anything else with the writer. The results collect
 * in one ReaderLog, which must outlive the items pointing to it and is examined after both threads
 * are joined.
 */
#include <ovf_plugin/interthread/CriticalThreadMessageRouter.h>
#include <ovf_plugin/interthread/MessageFifo.h>
#include <ovf_plugin/interthread/PluginJobQueues.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

/** What the reader saw; touched by the reader thread only until it is joined. */
struct ReaderLog
{
    // Follows the last item seen, not a running count, so one lost item adds one to outOfOrder
    // instead of marking every later item as wrong.
    uint64_t nextSequence = 0;
    uint64_t received = 0;
    uint64_t outOfOrder = 0;
    uint64_t torn = 0;
};

// Spreads neighbouring numbers over all 64 bits. The same input gives the same result, which lets
// both threads derive the expected data on their own; mix (0) is 0, so sequence 0 is of kind 0.
uint64_t mix (uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
}

void checkSequence (ReaderLog& log, uint64_t sequence)
{
    if (sequence != log.nextSequence)
        ++log.outOfOrder;

    log.nextSequence = sequence + 1;
    ++log.received;
}

template <int Words> struct StressItem
{
    MessageFifo::RunFunction run;
    ReaderLog* log;
    uint64_t sequence;
    uint64_t checksum;
    uint64_t words[Words];

    StressItem (ReaderLog& logToUse, uint64_t sequenceToCarry)
        : run (&runItem), log (&logToUse), sequence (sequenceToCarry), checksum (mix (sequenceToCarry))
    {
        for (int i = 0; i < Words; ++i)
        {
            // The factor 1000 exceeds the largest word count, 250, so no two words share an input:
            // word 5 of item 3 uses 3005. A word left over from another item therefore shows up.
            words[i] = mix (sequence * 1000 + (uint64_t) i);
            checksum = mix (checksum ^ words[i]);
        }
    }

    static int runItem (void* address, int)
    {
        auto* self = static_cast<StressItem*> (address);
        uint64_t sum = mix (self->sequence);

        for (int i = 0; i < Words; ++i)
        {
            if (self->words[i] != mix (self->sequence * 1000 + (uint64_t) i))
                ++self->log->torn;

            sum = mix (sum ^ self->words[i]);
        }

        // The sum chains the sequence and the words in order. One damaged word can add to torn
        // both above and here, so torn counts mismatches, not items.
        if (sum != self->checksum)
            ++self->log->torn;

        checkSequence (*self->log, self->sequence);
        return (int) sizeof (StressItem);
    }
};

// Checks the id against the payload, as both come from the same sequence number. The cast to int
// keeps the same low bits of the mix here as in writeItem.
void checkMessage (void* target, ovf::Msg& message)
{
    auto& log = *static_cast<ReaderLog*> (target);
    const auto sequence = (uint64_t) (juce::int64) message.payload;

    if (message.id != (int) mix (sequence))
        ++log.torn;

    checkSequence (log, sequence);
}

template <typename Item> bool writeOne (MessageFifo& fifo, Item& item, uint64_t& bytes)
{
    if (! fifo.write (item))
        return false;

    bytes += sizeof (Item);
    return true;
}

/** Writes the item of the kind chosen for this sequence number. */
bool writeItem (MessageFifo& fifo, ReaderLog& log, uint64_t sequence, uint64_t& bytes)
{
    // The kind depends on the sequence number alone, so a retry after a refused write builds the
    // same item again. On a 64-bit build the StressItem kinds take 32, 40, 104, 352 and 2032
    // bytes.
    switch (mix (sequence) % 6)
    {
        case 0:
        {
            StressItem<0> item (log, sequence);
            return writeOne (fifo, item, bytes);
        }
        case 1:
        {
            StressItem<1> item (log, sequence);
            return writeOne (fifo, item, bytes);
        }
        case 2:
        {
            StressItem<9> item (log, sequence);
            return writeOne (fifo, item, bytes);
        }
        case 3:
        {
            StressItem<40> item (log, sequence);
            return writeOne (fifo, item, bytes);
        }
        case 4:
        {
            StressItem<250> item (log, sequence);
            return writeOne (fifo, item, bytes);
        }
        default:
        {
            ovf::MessageItem item (&checkMessage, ovf::Msg {(int) mix (sequence), (juce::int64) sequence},
                                   &log);
            return writeOne (fifo, item, bytes);
        }
    }
}

TEST (MessageFifoStress, ConcurrentWriterAndReaderLoseNothingAndTearNothing)
{
    // A fixed number of items: the ring wraps many times and the reader keeps
    // up with the writer as it will, however fast the build is.
    constexpr uint64_t itemsToWrite = 60000;

    MessageFifo fifo (ovf::PluginJobQueues::fifoSize);
    ReaderLog log;
    std::atomic<uint64_t> written {0};
    std::atomic<bool> writerDone {false};
    uint64_t bytesWritten = 0, refusals = 0;

    std::thread writer (
        [&]
        {
            uint64_t sequence = 0;

            while (sequence < itemsToWrite)
            {
                // The count is raised after the write, so the reader may run an item before
                // written includes it. A refused write leaves sequence unchanged and the item is
                // tried again.
                if (writeItem (fifo, log, sequence, bytesWritten))
                    written.store (++sequence);
                else
                    ++refusals, std::this_thread::yield();
            }

            writerDone.store (true);
        });

    std::thread reader (
        [&]
        {
            for (;;)
            {
                // Read before processAll, so that a true value means the writer had already
                // finished when this pass began, and written holds its final count.
                const bool done = writerDone.load();

                if (! fifo.processAll())
                {
                    if (done && log.received == written.load())
                        break;

                    std::this_thread::yield();
                }
            }
        });

    writer.join();
    reader.join();

    EXPECT_EQ (log.received, written.load());
    EXPECT_EQ (log.outOfOrder, 0u);
    EXPECT_EQ (log.torn, 0u);
    EXPECT_EQ (written.load(), itemsToWrite);
    // Even if each item were of the smallest kind, 60000 * 32 = 1920000 bytes would go round a
    // 16384-byte ring 117 times.
    EXPECT_GT (bytesWritten, 8u * (uint64_t) fifo.getSize()) << "the ring should have wrapped many times";
    EXPECT_EQ (fifo.getReadyBytes(), 0);

    std::cout << "[ info ] " << written.load() << " items, " << bytesWritten << " bytes, " << refusals
              << " refused writes\n";
}

} // namespace
