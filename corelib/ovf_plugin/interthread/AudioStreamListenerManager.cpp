/*
 * Polls the streams that have had a listener and passes each pending block to the current
 * listeners. The first listener of a stream makes the manager its reader, and the destructor gives
 * that up, so the streams must outlive the manager.
 */
#include "AudioStreamListenerManager.h"

#include <algorithm>

namespace ovf
{

AudioStreamListenerManager::AudioStreamListenerManager (StreamMap& streams) : streamMap (streams) {}

AudioStreamListenerManager::~AudioStreamListenerManager()
{
    stopTimer();

    for (auto& entry : entries)
        entry.stream->removeReader();
}

void AudioStreamListenerManager::addListener (const juce::String& streamName, StreamListener* listener)
{
    for (auto& entry : entries)
    {
        if (entry.name == streamName)
        {
            if (std::find (entry.listeners.begin(), entry.listeners.end(), listener) == entry.listeners.end())
                entry.listeners.push_back (listener);

            return;
        }
    }

    // An unknown name leaves a null entry in the map, which the next check also covers.
    auto* stream = streamMap[streamName];

    if (stream == nullptr)
        return;

    // The engine writes the stream from its next block on.
    stream->addReader();
    entries.push_back ({stream, {listener}, streamName});
    startTimer (50);
}

void AudioStreamListenerManager::removeListener (StreamListener* listener)
{
    // The entry stays even without listeners: the manager is still the stream's reader and goes on
    // emptying it.
    for (auto& entry : entries)
        entry.listeners.erase (std::remove (entry.listeners.begin(), entry.listeners.end(), listener),
                               entry.listeners.end());
}

void AudioStreamListenerManager::deliverPendingBlocks()
{
    for (auto& entry : entries)
    {
        while (entry.stream->readNextInto (block))
        {
            // A copy, because a listener may remove itself while it is called.
            listenersOfBlock.assign (entry.listeners.begin(), entry.listeners.end());

            for (auto* listener : listenersOfBlock)
                listener->streamDataReceived (entry.name, block, entry.stream->getSampleRate());

            // Reading does not consume, so without this step the loop would deliver the same block
            // forever.
            entry.stream->advance();
        }
    }
}

} // namespace ovf
