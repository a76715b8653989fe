#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

/** A lock-free ring of variable-size items between exactly one writing and one
    reading thread. Every item starts with its run function, which performs the
    item's work, destroys its payload and returns the item's size, so the reader
    needs to know nothing about the kinds of item it carries.

    An item is always stored in one piece starting at the write position; the
    buffer is twice the logical size so that an item starting near the logical
    end simply runs on into the second half. One byte always stays free so that
    equal positions mean empty. A writer never waits: an item that does not fit
    is dropped and the write returns false.

    Items are built in place, so every position is kept a multiple of
    itemAlignment: each item kind's size is, and so is the logical size. */
class MessageFifo
{
public:
    /** The function every item starts with: runs the item at the given address
        (the position argument is informational) and returns its size. */
    using RunFunction = int (*) (void* item, int position);

    /** The strictest alignment an item kind may need (pointers, juce::var). */
    static constexpr int itemAlignment = 8;

    /** Whether items of this kind keep every later item aligned. */
    template <typename Item>
    static constexpr bool keepsAlignment = alignof (Item) <= (size_t) itemAlignment &&
                                           sizeof (Item) % (size_t) itemAlignment == 0;

    /** A logical size that is not a multiple of itemAlignment is rounded up to one. */
    explicit MessageFifo (int logicalSize);
    ~MessageFifo();

    MessageFifo (const MessageFifo&) = delete;
    MessageFifo& operator= (const MessageFifo&) = delete;

    /** Moves a fully built item into the ring. Item must be a standard-layout
        type whose first member is its RunFunction, named run. Returns false,
        changing nothing, when the FIFO is closed or has too little room: the
        item then stays with the caller, who releases it. Writer thread only;
        never waits and never allocates. */
    template <typename Item> bool write (Item& item) { return emplace<Item> (std::move (item)); }

    /** The same, with the item built from the arguments directly in the ring:
        nothing is built when it does not fit. */
    template <typename Item, typename... Args> bool emplace (Args&&... args)
    {
        static_assert (std::is_same_v<decltype (Item::run), RunFunction>,
                       "an item starts with its run function");
        static_assert (std::is_standard_layout_v<Item> && offsetof (Item, run) == 0,
                       "the reader finds the run function at the item's first byte");
        static_assert (keepsAlignment<Item>,
                       "an item kind's size must be a multiple of itemAlignment, or it would shift every "
                       "later item off alignment");

        void* slot = reserve ((int) sizeof (Item));

        if (slot == nullptr)
            return false;

        new (slot) Item (std::forward<Args> (args)...);
        publishWrite ((int) sizeof (Item));

        if (doorbell != nullptr)
            doorbell->store (true, std::memory_order_release);

        return true;
    }

    /** A flag that every write sets after publishing its item, so that a
        reader of several FIFOs can tell with one load that none has work.
        Set before the FIFO is used. */
    void setDoorbell (std::atomic<bool>* flagToSet) noexcept { doorbell = flagToSet; }

    /** Runs every ready item, oldest first, including items written while it
        runs. Returns whether at least one item ran. Reader thread only. */
    bool processAll()
    {
        // The audio thread asks at the start of every block, mostly to find nothing.
        if (readPosition.load (std::memory_order_relaxed) == writePosition.load (std::memory_order_acquire))
            return false;

        return processReady();
    }

    void setAccepting (bool shouldAccept) noexcept { accepting.store (shouldAccept); }
    bool isAccepting() const noexcept { return accepting.load(); }

    int getSize() const noexcept { return size; }
    int getFreeSpace() const noexcept;
    int getReadyBytes() const noexcept;
    int getWritePosition() const noexcept { return writePosition.load(); }
    int getReadPosition() const noexcept { return readPosition.load(); }

private:
    bool processReady();

    int freeBytes (int read, int write) const noexcept
    {
        return write < read ? read - write : size - write + read;
    }

    // Inline: the audio thread posts through these at every block.
    void* reserve (int itemSize) const noexcept
    {
        if (! accepting.load())
            return nullptr;

        const int read = readPosition.load (std::memory_order_acquire);
        const int write = writePosition.load (std::memory_order_relaxed);
        if (freeBytes (read, write) - 1 < itemSize)
            return nullptr;

        return buffer.get() + write;
    }

    void publishWrite (int itemSize) noexcept
    {
        int next = writePosition.load (std::memory_order_relaxed) + itemSize;

        if (next >= size)
            next -= size;

        // A release store publishes the item; a read-modify-write would add a
        // full barrier to every post from the audio thread.
        writePosition.store (next, std::memory_order_release);
    }

    const int size;
    std::atomic<int> readPosition {0};
    std::atomic<int> writePosition {0};
    juce::HeapBlock<char> buffer;
    std::atomic<bool> accepting {true};
    std::atomic<bool>* doorbell = nullptr;
};

/** The common item kind: run function, a plain function to call, the payload
    it is called with (copied in) and the target it is called on. Running it
    makes the call and destroys the payload. */
template <typename Payload> struct FifoCallItem
{
    using Call = void (*) (void* target, Payload& payload);

    MessageFifo::RunFunction run;
    Call call;
    Payload payload;
    void* target;

    FifoCallItem (Call callToMake, const Payload& payloadToCarry, void* callTarget)
        : run (&runItem), call (callToMake), payload (payloadToCarry), target (callTarget)
    {
    }

    static int runItem (void* item, int)
    {
        auto* self = static_cast<FifoCallItem*> (item);
        self->call (self->target, self->payload);
        self->~FifoCallItem();
        return (int) sizeof (FifoCallItem);
    }
};
