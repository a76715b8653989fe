#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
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
    is dropped and the write returns false. */
class MessageFifo
{
public:
    /** The function every item starts with: runs the item at the given address
        (the position argument is informational) and returns its size. */
    using RunFunction = int (*) (void* item, int position);

    explicit MessageFifo (int logicalSize);
    ~MessageFifo();

    MessageFifo (const MessageFifo&) = delete;
    MessageFifo& operator= (const MessageFifo&) = delete;

    /** Moves a fully built item into the ring. Item must be a standard-layout
        type whose first member is its RunFunction. The item is moved in only
        when it fits; otherwise it stays with the caller, who releases it. */
    template <typename Item>
    bool write (Item& item)
    {

        void* slot = reserve ((int) sizeof (Item));

        if (slot == nullptr)
            return false;

        new (slot) Item (std::move (item));
        publishWrite ((int) sizeof (Item));
        return true;
    }

    /** Runs every ready item, oldest first, including items written while it
        runs. Returns whether at least one item ran. Reader thread only. */
    bool processAll();

    void setAccepting (bool shouldAccept) noexcept { accepting.store (shouldAccept); }
    bool isAccepting() const noexcept { return accepting.load(); }

    int getSize() const noexcept { return size; }
    int getFreeSpace() const noexcept;
    int getReadyBytes() const noexcept;
    int getWritePosition() const noexcept { return writePosition.load(); }
    int getReadPosition() const noexcept { return readPosition.load(); }

private:
    void* reserve (int itemSize) const noexcept;
    void publishWrite (int itemSize) noexcept;

    const int size;
    std::atomic<int> readPosition { 0 };
    std::atomic<int> writePosition { 0 };
    juce::HeapBlock<char> buffer;
    std::atomic<bool> accepting { true };
};
