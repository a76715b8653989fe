#pragma once

#include "MessageFifo.h"

#include <juce_events/juce_events.h>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{

/** The three job FIFOs of one instance. FIFO 1 flows to the message thread and
    is drained here every 50 ms; FIFOs 2 and 3 flow to the audio thread and are
    drained by the processor at the start of every block. */
class PluginJobQueues : public AlignedTimer
{
public:
    static constexpr int fifoSize = 16384;

    PluginJobQueues();
    ~PluginJobQueues() override;

    void timerCallback() override;

    MessageFifo& getToMessageThread() noexcept { return jobFifo1; }
    MessageFifo& getToAudioThread() noexcept { return jobFifo2; }
    MessageFifo& getSpareToAudioThread() noexcept { return jobFifo3; }

    /** Closes or opens all three FIFOs for writing. */
    void setAccepting (bool shouldAccept) noexcept;

    /** Audio thread, at the start of every block: runs what FIFOs 3 and 2
        hold. A block that finds nothing queued pays one load. */
    void processToAudioThread()
    {
        if (! toAudioThreadRung.load (std::memory_order_relaxed))
            return;

        // Acquiring the writer's ring makes its items visible; an item
        // published after this still rings for the next block.
        if (toAudioThreadRung.exchange (false, std::memory_order_acquire))
        {
            jobFifo3.processAll();
            jobFifo2.processAll();
        }
    }

private:
    std::atomic<bool> toAudioThreadRung {false};
    MessageFifo jobFifo1 {fifoSize};
    MessageFifo jobFifo2 {fifoSize};
    MessageFifo jobFifo3 {fifoSize};
};

} // namespace ovf
