#include "OrvaneProcessor.h"

#include "../../ovf_core/utils/PluginLogs.h"
#include "../../ovf_core/utils/Serializable.h"
#include "../../ovf_core/utils/UntrustedXml.h"
#include "../presets/configuration_target.h"
#include "../xci/UiDefinition.h"

#include <cmath>
#include <utility>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

namespace
{
constexpr uint32_t binaryXmlMagic = 0x21324356; // "VC2!" read little-endian
} // namespace

OrvaneProcessor::OrvaneProcessor (const ProductDescription& productDescription,
                                  StoreDefinitionInitalizer* definition, EngineFactory factory)
    // JUCE's default layout is stereo in and out but inactive, and hosts that
    // take the default at its word see no audio ports: the main buses start active.
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      product (registerProduct (productDescription)),
      criticalThreadRouter (messageRouter, jobQueues.getToAudioThread(), jobQueues.getToMessageThread()),
      store (definition, jobQueues.getToAudioThread(), writeDeclaredDefaults),
      parameterDatabase (gestureState, jobQueues, store, *this), engineFactory (std::move (factory)),
      publishedState (store.getRoot(), [this] { return getCurrentStateForSaving(); })
{
    gestureState.processor = this;

    OrvaneProcessorInit init;
    init.parameters = &parameterDatabase.getSmoothingRecords();
    init.sampleRate = &currentSampleRate;
    init.audioThread = true;
    init.processor = this;

    jassert (engineFactory != nullptr);
    engine.reset (engineFactory (init));

    // The shared look-and-feel becomes the windows' default when the first
    // editor opens (OrvanePluginEditor): making it so needs JUCE's desktop,
    // whose creation asks the system for the display's scale.
}

void OrvaneProcessor::finishConstruction()
{
    publishedState.refresh();
    store.startTimers();
    parameterDatabase.start();
    publishedState.startRefreshing();
    storeHold.release();
}

void OrvaneProcessor::beginTeardown()
{
    if (std::exchange (tornDown, true))
        return;

    storeHold.take();
    publishedState.stopRefreshing();
    parameterDatabase.stop();
    store.stopTimers();
}

OrvaneProcessor::~OrvaneProcessor()
{
    beginTeardown();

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

    engineFactory = nullptr;
    engine.reset();
}

LookAndFeelOV& OrvaneProcessor::keepEditorLookAndFeel()
{
    if (! editorLookAndFeel.has_value())
        editorLookAndFeel.emplace();

    return editorLookAndFeel->get();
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

    preparedBlockSize.store (juce::jmax (0, maximumBlockSize), std::memory_order_release);
}

void OrvaneProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    jobQueues.processToAudioThread();
    processInSlices (buffer, midi, &OrvaneSubProcessor::process);
}

void OrvaneProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    jobQueues.processToAudioThread();
    processInSlices (buffer, midi, &OrvaneSubProcessor::processBypassed);
}

void OrvaneProcessor::processInSlices (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                       void (OrvaneSubProcessor::*process) (juce::AudioBuffer<float>&,
                                                                            juce::MidiBuffer&))
{
    const int prepared = preparedBlockSize.load (std::memory_order_acquire);
    const int numSamples = buffer.getNumSamples();

    // Nothing is set up for a host that processes before preparing.
    if (prepared <= 0 || engine == nullptr)
    {
        buffer.clear();
        return;
    }

    if (numSamples <= prepared)
    {
        (engine.get()->*process) (buffer, midi);
        return;
    }

    // A host may send more than it announced: the engine sees slices of the
    // size it was prepared for, so that it never allocates here.
    for (int start = 0; start < numSamples; start += prepared)
    {
        juce::AudioBuffer<float> slice (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (prepared, numSamples - start));
        (engine.get()->*process) (slice, midi);
    }
}

juce::ValueTree OrvaneProcessor::getCurrentStateForSaving() const
{
    // A copy in which live serialisable objects are written as typed subtrees.
    return Serializable::toValueTree (store.getCurrent());
}

void OrvaneProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        publishedState.refresh();

    const auto current = publishedState.get();

    if (! current.isValid())
        return;

    if (auto xml = current.createXml())
    {
        // The store takes host values on a timer: the chunk has them at once.
        parameterDatabase.writeHostValues (*xml);
        copyXmlToBinary (*xml, destData);
    }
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

    const auto* target = findPresetTarget();

    if (target == nullptr)
        return;

    // The plain form is what the host reads back until the restore is applied,
    // so it gets the repairs the apply will make.
    auto plain = juce::ValueTree::fromXml (*xml);
    target->repairIncomingState (plain);
    parameterDatabase.repairStoredValues (plain);

    auto tree = plain.createCopy();

    if (Serializable::deserializeValueTree (tree))
        Serializable::removeSerializedNodes (tree);

    {
        const juce::SpinLock::ScopedLockType sl (restoreLock);
        const auto number = publishedState.publishRestore (plain);
        parameterDatabase.setRestorePending (true);
        parameterDatabase.takeRestoredValues (plain);
        queueRestore ({tree, number});
    }

    triggerAsyncUpdate();
}

void OrvaneProcessor::queueRestore (QueuedRestore restore)
{
    // The item names the processor, which finds the target when it applies the
    // tree, so that a restore still queued at teardown can be released without
    // reaching a target that is already gone.
    using StateApplyItem = FifoCallItem<QueuedRestore>;

    static_assert (sizeof (StateApplyItem) ==
                       3 * sizeof (void*) + sizeof (juce::ValueTree) + sizeof (juce::uint64),
                   "state-apply item layout");

    // Once one restore waits outside the FIFO, later ones wait there too (each
    // replacing the one before), so none overtakes an older one in the FIFO.
    if (! overflowRestore.tree.isValid())
    {
        StateApplyItem item ([] (void* processor, QueuedRestore& queued)
                             { static_cast<OrvaneProcessor*> (processor)->applyHostState (queued); },
                             restore, this);

        if (stateFifo.write (item))
            return;
    }

    overflowRestore = std::move (restore);
}

ConfigurationTarget* OrvaneProcessor::findPresetTarget() const
{
    for (auto* candidate : configurationTargets)
        if (candidate->getInstanceTag() == "plugin_presets")
            return candidate;

    return nullptr;
}

void OrvaneProcessor::applyHostState (QueuedRestore& restore)
{
    if (discardingState || publishedState.isSuperseded (restore.number))
        return;

    if (auto* target = findPresetTarget())
    {
        // A host value set after the restore was handed over wins over it.
        parameterDatabase.writeHostValues (restore.tree);
        const PluginParameterDatabase::HostRestoreScope hostHasTheValues (parameterDatabase);
        applyQueuedState (target, restore.tree);
    }

    publishedState.restoreApplied (restore.number);

    const juce::SpinLock::ScopedLockType sl (restoreLock);
    parameterDatabase.setRestorePending (publishedState.isRestorePending());
}

void OrvaneProcessor::handleAsyncUpdate()
{
    stateFifo.processAll();

    QueuedRestore newest;

    {
        const juce::SpinLock::ScopedLockType sl (restoreLock);
        std::swap (newest, overflowRestore);
    }

    if (newest.tree.isValid())
        applyHostState (newest);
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

juce::String OrvaneProcessor::getParameterTextAt (int index, double normalisedValue)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return {};

    return parameterDatabase.getRepresentation (index).getNormalisedValueText (normalisedValue);
}

std::optional<double> OrvaneProcessor::getParameterValueForText (int index, const juce::String& text)
{
    if (! juce::isPositiveAndBelow (index, PluginParameterDatabase::numParameters))
        return std::nullopt;

    auto& representation = parameterDatabase.getRepresentation (index);
    return representation.getNormalisedValueForText (
        text, representation.limit (parameterDatabase.getLiveValue (index)));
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
