/*
 * Gives an engine access to its processor's store, stream map and input count without exposing the
 * processor itself. The constructor copies the init record and three of its fields, and the
 * helpers go through the copied processor pointer, so that must be set before any of them is
 * called.
 */
#include "OrvaneSubProcessor.h"

#include "../interthread/AudioStreamFifo.h"
#include "../store/CriticalThreadValueTree.h"
#include "../store/PluginStore.h"
#include "OrvaneProcessor.h"

#include <cmath>

namespace ovf
{

OrvaneSubProcessor::OrvaneSubProcessor (const OrvaneProcessorInit& initRecord)
    : init (initRecord), parameters (initRecord.parameters), sampleRate (initRecord.sampleRate),
      audioThread (initRecord.audioThread)
{
}

OrvaneSubProcessor::~OrvaneSubProcessor() = default;

void OrvaneSubProcessor::prepareToPlay (int) {}

StorePath OrvaneSubProcessor::getStorePath (const juce::String& relativePath) const
{
    auto& store = init.processor->getStore();

    if (audioThread)
    {
        // The mirror has its own root and its watched node's type replaces "current" in the path.
        auto& mirror = store.getAudioThreadMirror();
        return StorePath (mirror.getMirrorRoot(), "/" + mirror.getWatchedNodeType().toString())
            .getChildPath (relativePath);
    }

    return StorePath (store.getRoot(), "/current/").getChildPath (relativePath);
}

void OrvaneSubProcessor::registerStream (AudioStreamFifo* stream)
{
    // A second stream of the same name replaces the first in the map.
    init.processor->getStreamMap()[stream->getName()] = stream;
}

int OrvaneSubProcessor::getNumHostInputs() const
{
    return init.processor->getTotalNumInputChannels();
}

} // namespace ovf
