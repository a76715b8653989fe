/*
 * Drains FIFO 1 from a 50 ms timer, while the two FIFOs towards the audio thread share one
 * doorbell flag.
 */
#include "PluginJobQueues.h"

namespace ovf
{

PluginJobQueues::PluginJobQueues()
{
    jobFifo2.setDoorbell (&toAudioThreadRung);
    jobFifo3.setDoorbell (&toAudioThreadRung);
    startTimer (50);
}

PluginJobQueues::~PluginJobQueues()
{
    // No callback may touch the FIFOs during their destruction.
    stopTimer();
}

void PluginJobQueues::timerCallback()
{
    jobFifo1.processAll();
}

void PluginJobQueues::setAccepting (bool shouldAccept) noexcept
{
    jobFifo1.setAccepting (shouldAccept);
    jobFifo2.setAccepting (shouldAccept);
    jobFifo3.setAccepting (shouldAccept);
}

} // namespace ovf
