#include "OrvaneProcessor.h"

#include "../../ovf_core/utils/PluginLogs.h"
#include "../../ovf_core/utils/Serializable.h"
#include "../../ovf_core/utils/UntrustedXml.h"
#include "../presets/configuration_target.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

namespace
{
/** A host restore on its way to the message thread. */
using StateApplyItem = FifoCallItem<juce::ValueTree>;

// Three words and the tree: 48 bytes where a tree is three words, 56 with
// JUCE 7's larger listener list.
static_assert (sizeof (StateApplyItem) == 3 * sizeof (void*) + sizeof (juce::ValueTree),
               "state-apply item layout");

constexpr uint32_t binaryXmlMagic = 0x21324356; // "VC2!" read little-endian
} // namespace

OrvaneProcessor::OrvaneProcessor (StoreDefinitionInitalizer* definition, EngineFactory factory)
    // JUCE's default layout is stereo in and out but inactive, and hosts that
    // take the default at its word see no audio ports: the main buses start active.
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      criticalThreadRouter (messageRouter, jobQueues.getToAudioThread(), jobQueues.getToMessageThread()),
      store (definition, jobQueues.getToAudioThread()),
      parameterDatabase (gestureState, jobQueues, store, *this), engineFactory (std::move (factory))
{
    gestureState.processor = this;

    OrvaneProcessorInit init;
    init.parameters = &parameterDatabase.getSmoothingRecords();
    init.sampleRate = &currentSampleRate;
    init.audioThread = true;
    init.processor = this;

    jassert (engineFactory != nullptr);
    engine.reset (engineFactory (init));

    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel.get());

    savedState = std::make_unique<SavedStateCache> (store.getRoot(), [this] (juce::MemoryBlock& destination)
                                                    { writeCurrentState (destination); });
}

OrvaneProcessor::~OrvaneProcessor()
{
    jobQueues.setAccepting (false);
    messageRouter.clearHandlers();

    // Queued items hold payloads and tree references: run them so they are released.
    jobQueues.getSpareToAudioThread().processAll();
    jobQueues.getToAudioThread().processAll();
    jobQueues.getToMessageThread().processAll();

    // Pending host restores are dropped, not applied; running their items
    // with the flag set releases the trees they hold.
    stateFifo.setAccepting (false);
    cancelPendingUpdate();
    discardingState = true;
    stateFifo.processAll();

    savedState.reset();
    engineFactory = nullptr;
    engine.reset();
}

void OrvaneProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    currentSampleRate = sampleRate;

    // Hosts never prepare while a block runs, so the audio side's queue can be
    // run here: the engine starts on the current settings, and the first block
    // does not pay for linking in the initial copy of the state.
    jobQueues.getSpareToAudioThread().processAll();
    jobQueues.getToAudioThread().processAll();

    if (engine != nullptr)
        engine->prepareToPlay (maximumBlockSize);
}

void OrvaneProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    jobQueues.getSpareToAudioThread().processAll();
    jobQueues.getToAudioThread().processAll();
    engine->process (buffer, midi);
}

void OrvaneProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    jobQueues.getSpareToAudioThread().processAll();
    jobQueues.getToAudioThread().processAll();
    engine->processBypassed (buffer, midi);
}

juce::ValueTree OrvaneProcessor::getCurrentStateForSaving() const
{
    // A copy in which live serialisable objects are written as typed subtrees.
    return Serializable::toValueTree (store.getCurrent());
}

void OrvaneProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    savedState->getState (destData);
}

void OrvaneProcessor::writeCurrentState (juce::MemoryBlock& destination) const
{
    auto current = getCurrentStateForSaving();

    if (! current.isValid())
        return;

    if (auto xml = current.createXml())
        copyXmlToBinary (*xml, destination);
}

void OrvaneProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    PluginLogs::debugLog ("setStateInformation", "** Host called setStateInformation()");

    if (data == nullptr || sizeInBytes <= 8)
        return;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return;

    const auto length = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return;

    const int textLength = juce::jmin ((int) length, sizeInBytes - 8);
    // Outside input: refused before the parser sees what it cannot read safely.
    auto xml = UntrustedXml::parse (juce::String::fromUTF8 (bytes + 8, textLength));

    // The tree replaces "/current": anything else would leave the store without it.
    if (xml == nullptr || ! xml->hasTagName ("current"))
        return;

    if (findPresetTarget() == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (Serializable::deserializeValueTree (tree))
        Serializable::removeSerializedNodes (tree);

    parameterDatabase.repairStoredValues (tree);

    // The item names the processor, which finds the target when it applies the
    // tree, so that a restore still queued at teardown can be released without
    // reaching a target that is already gone. Dropped silently when the FIFO is full.
    StateApplyItem item ([] (void* processor, juce::ValueTree& restored)
                         { static_cast<OrvaneProcessor*> (processor)->applyHostState (restored); },
                         tree, this);
    stateFifo.write (item);
    triggerAsyncUpdate();
}

ConfigurationTarget* OrvaneProcessor::findPresetTarget() const
{
    for (auto* candidate : configurationTargets)
        if (candidate->getInstanceTag() == "plugin_presets")
            return candidate;

    return nullptr;
}

void OrvaneProcessor::applyHostState (juce::ValueTree& tree)
{
    if (discardingState)
        return;

    if (auto* target = findPresetTarget())
        applyQueuedState (target, tree);
}

void OrvaneProcessor::handleAsyncUpdate()
{
    stateFifo.processAll();
}

const juce::String OrvaneProcessor::getParameterName (int index)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return {};

    return parameterDatabase.getRepresentation (index).name;
}

float OrvaneProcessor::getParameter (int index)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return 0.0f;

    return parameterDatabase.getRepresentation (index).normalise (parameterDatabase.getLiveValue (index));
}

const juce::String OrvaneProcessor::getParameterText (int index)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return {};

    return parameterDatabase.getLiveValueText (index);
}

juce::String OrvaneProcessor::getParameterText (int index, int maximumStringLength)
{
    return getParameterText (index).substring (0, maximumStringLength);
}

float OrvaneProcessor::getParameterDefaultValue (int index)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return 0.0f;

    auto& representation = parameterDatabase.getRepresentation (index);
    return representation.normalise (representation.defaultValue);
}

void OrvaneProcessor::setParameter (int index, float newValue)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return;

    // Hosts do send NaN, infinities and values outside 0..1; none may reach
    // the engine or the store.
    if (! std::isfinite (newValue))
        return;

    parameterDatabase.setFromHost (
        index, parameterDatabase.getRepresentation (index).denormalise (juce::jlimit (0.0f, 1.0f, newValue)));
}

} // namespace ovf

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
