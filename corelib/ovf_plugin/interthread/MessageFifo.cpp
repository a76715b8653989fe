#include "MessageFifo.h"

MessageFifo::MessageFifo (int logicalSize)
    : size ((juce::jmax (logicalSize, 2) + itemAlignment - 1) / itemAlignment * itemAlignment)
{
    // Items are built in place; the allocator's blocks suit any of them. Not
    // cleared: every byte is written before it is read, and pages that no item
    // reaches (the spare FIFO's, most of a quiet one's) then take no physical
    // memory.
    static_assert ((int) alignof (std::max_align_t) >= itemAlignment);
    buffer.malloc ((size_t) size * 2);
}

MessageFifo::~MessageFifo() = default;

int MessageFifo::getFreeSpace() const noexcept
{
    return freeBytes (readPosition.load(), writePosition.load());
}

int MessageFifo::getReadyBytes() const noexcept
{
    const int read = readPosition.load();
    const int write = writePosition.load();
    return write >= read ? write - read : write + size - read;
}

bool MessageFifo::processReady()
{
    bool ranAny = false;

    for (int read = readPosition.load (std::memory_order_relaxed);
         read != writePosition.load (std::memory_order_acquire);
         read = readPosition.load (std::memory_order_relaxed))
    {
        void* item = buffer.get() + read;
        RunFunction run;
        std::memcpy (&run, item, sizeof (run));

        const int itemSize = run (item, read);
        jassert (itemSize > 0 && itemSize <= getReadyBytes());

        int next = read + itemSize;

        if (next >= size)
            next -= size;

        readPosition.store (next, std::memory_order_release);
        ranAny = true;
    }

    return ranAny;
}
