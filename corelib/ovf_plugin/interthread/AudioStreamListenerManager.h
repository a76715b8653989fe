#pragma once

#include "AudioStreamFifo.h"

#include <juce_events/juce_events.h>
#include <ovf_core/utils/AlignedTimer.h>

#include <vector>

namespace ovf
{

/** Hands the engine's display streams to the editor's displays: every 50 ms
    each pending block of a stream goes to its listeners, in registration order.
    It reads a stream from the first listener of it until it is destroyed with
    its editor; only then is the stream written. */
class AudioStreamListenerManager : private AlignedTimer
{
public:
    class StreamListener
    {
    public:
        virtual ~StreamListener() = default;
        virtual void streamDataReceived (const juce::String& streamName,
                                         const juce::AudioBuffer<float>& block, double sampleRate) = 0;
    };

    explicit AudioStreamListenerManager (StreamMap& streams);
    ~AudioStreamListenerManager() override;

    /** Registers a listener for a stream. A stream the engine does not publish
        registers nothing and starts no timer. */
    void addListener (const juce::String& streamName, StreamListener* listener);
    void removeListener (StreamListener* listener);

    /** Delivers every pending block now. */
    void deliverPendingBlocks();

private:
    void timerCallback() override { deliverPendingBlocks(); }

    struct Entry
    {
        AudioStreamFifo* stream;
        std::vector<StreamListener*> listeners;
        juce::String name;
    };

    StreamMap& streamMap;
    std::vector<Entry> entries;
    // Reused for every block, so that delivering allocates nothing once warm.
    juce::AudioBuffer<float> block;
    std::vector<StreamListener*> listenersOfBlock;
};

} // namespace ovf
