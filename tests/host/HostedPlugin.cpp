/*
 * Loads one plug-in binary through JUCE's hosting classes, as VST3 or VST2, and plays the host's
 * part for the tests. Ordinary use goes through JUCE's instance: prepare, then set parameters,
 * process, and save or restore state. Other methods reach beneath it to the VST 2.4 effect or the
 * VST3 component, so that tests can choose the calls and their order themselves. The methods use
 * the instance without a check, so a test must first see that loading succeeded. Work posted to
 * the message thread runs only while its loop is run, which the waiting methods do.
 */
#include "HostedPlugin.h"

#include "Vst3ComponentState.h"
#include "Vst3EditController.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor", "-Wunused-parameter", "-Wextra-semi")
#include <pluginterfaces/vst/ivstaudioprocessor.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <cstddef>

// The VST 2.4 declarations come from our shim over FST, as in JUCE's hosting
// code, and sit in a namespace so they do not meet JUCE's forward-declared AEffect.
// FST marks what it has not documented with deprecations (and with #warning,
// which the build lets through for this file).
#define FST_DONT_DEPRECATE_UNKNOWN 1
namespace Vst2
{
struct AEffect;
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

namespace
{
juce::File getPluginFile (PluginFormatKind kind)
{
    return juce::File (kind == PluginFormatKind::vst3 ? VEXAMOND_VST3_PATH : VEXAMOND_VST2_PATH);
}

// JUCE hands out the effect through its extensions visitor. An instance that is not VST2 never
// reaches visitVSTClient(), so the result is null. The pointer belongs to the instance and must
// not outlive it.
Vst2::AEffect* findAEffect (juce::AudioPluginInstance& instance)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override
        {
            effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
        }

        Vst2::AEffect* effect = nullptr;
    } visitor;

    instance.getExtensions (visitor);
    return visitor.effect;
}

Vst2::VstSpeakerArrangement makeArrangement (const juce::AudioChannelSet& set)
{
    Vst2::VstSpeakerArrangement arrangement {};
    arrangement.numChannels = set.size();

    if (set == juce::AudioChannelSet::mono())
        arrangement.type = Vst2::kSpeakerArrMono;
    else if (set == juce::AudioChannelSet::stereo())
        arrangement.type = Vst2::kSpeakerArrStereo;
    else if (set == juce::AudioChannelSet::create5point1())
        arrangement.type = Vst2::kSpeakerArr51;
    else
        arrangement.type = Vst2::kSpeakerArrUserDefined;

    return arrangement;
}
} // namespace

const char* getFormatName (PluginFormatKind kind)
{
    return kind == PluginFormatKind::vst3 ? "VST3" : "VST2";
}

HostedPlugin::HostedPlugin (PluginFormatKind formatKind) : kind (formatKind)
{
    if (kind == PluginFormatKind::vst3)
        formats.addFormat (new juce::VST3PluginFormat());
    else
        formats.addFormat (new juce::VSTPluginFormat());

    const auto file = getPluginFile (kind);
    juce::OwnedArray<juce::PluginDescription> types;
    formats.getFormat (0)->findAllTypesForFile (types, file.getFullPathName());

    // Any count but one leaves the instance null and the reason in loadError; a failed creation
    // below does the same.
    if (types.size() != 1)
    {
        loadError = "expected one plug-in type in " + file.getFullPathName() + ", found " +
                    juce::String (types.size());
        return;
    }

    description = *types[0];
    instance = formats.createPluginInstance (description, sampleRate, blockSize, loadError);
}

HostedPlugin::~HostedPlugin()
{
    if (instance != nullptr)
        instance->releaseResources();

    // Destroyed here by hand, so the plug-in is gone before any other member, whatever order they
    // are declared in.
    instance.reset();
}

// For VST3 this only asks. For VST2 the call proposes the arrangement to the plug-in, which may
// adopt it, so it is more than a query.
bool HostedPlugin::supportsLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    if (kind == PluginFormatKind::vst3)
    {
        // Not yet active, so JUCE's VST3 host asks the plug-in (setBusArrangements).
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return instance->checkBusesLayoutSupported (layout);
    }

    // JUCE's VST2 host only compares channel counts; the plug-in answers
    // effSetSpeakerArrangement itself.
    auto* effect = findAEffect (*instance);
    auto in = makeArrangement (input);
    auto out = makeArrangement (output);
    // The input arrangement travels as a pointer in the integer argument, the output in the
    // pointer argument. Nonzero means accepted.
    return effect->dispatcher (effect, Vst2::effSetSpeakerArrangement, 0, (Vst2::VstIntPtr) &in, &out,
                               0.0f) != 0;
}

bool HostedPlugin::prepare (const juce::AudioChannelSet& input)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (juce::AudioChannelSet::stereo());

    // The layout has to be settled before prepareToPlay(), which starts the plug-in with it.
    if (! instance->setBusesLayout (layout))
        return false;

    instance->prepareToPlay (sampleRate, blockSize);
    // Checks what the instance ended up with: 5.1 input, for example, must give 6 channels in and
    // 2 out.
    return instance->getTotalNumInputChannels() == input.size() && instance->getTotalNumOutputChannels() == 2;
}

juce::AudioBuffer<float> HostedPlugin::processBlock (float left, float right, bool bypassed)
{
    // Two channels are enough for stereo in and out; wider input needs process() with a buffer of
    // its own. The output overwrites the input in place.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), left, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), right, blockSize);
    process (buffer, bypassed);
    return buffer;
}

void HostedPlugin::process (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    if (bypassed)
        instance->processBlockBypassed (buffer, midi);
    else
        instance->processBlock (buffer, midi);

    // The MIDI buffer is kept between calls, so events the plug-in put into it would otherwise be
    // fed back with the next block.
    midi.clear();
}

HostedPlugin::Frame HostedPlugin::run (float left, float right, int numSamples, bool bypassed)
{
    Frame last {};

    // Plays whole blocks, so the length rounds up: blockSize + 1 samples take two blocks. With 0
    // samples nothing is played and the frame stays zero.
    for (int done = 0; done < numSamples; done += blockSize)
    {
        const auto block = processBlock (left, right, bypassed);
        last = {block.getSample (0, blockSize - 1), block.getSample (1, blockSize - 1)};
    }

    return last;
}

juce::AudioProcessorParameter& HostedPlugin::getParameter (int index)
{
    return *instance->getParameters()[index];
}

void HostedPlugin::setParameter (int index, float normalisedValue)
{
    // Passes the value on without limiting it, which lets tests send NaN or values outside 0..1.
    getParameter (index).setValue (normalisedValue);
}

juce::MemoryBlock HostedPlugin::getHostState()
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    return state;
}

void HostedPlugin::setHostState (const juce::MemoryBlock& state)
{
    instance->setStateInformation (state.getData(), (int) state.getSize());
}

juce::MemoryBlock HostedPlugin::getComponentState()
{
    // JUCE's VST3 host saves IComponent's state base64-encoded in its own XML.
    const auto hostState = getHostState();

    // Data that is not JUCE's XML, a missing element or text that does not decode all end in the
    // empty block below.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
        {
            juce::MemoryBlock state;

            if (state.fromBase64Encoding (component->getAllSubText()))
                return state;
        }

    return {};
}

void HostedPlugin::setComponentState (const juce::MemoryBlock& state)
{
    // The reverse of getComponentState(): the same element name and JUCE's own base64 form, which
    // is not the standard one. No controller state goes along.
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    setHostState (hostState);
}

int HostedPlugin::getVst2VersionNumber()
{
    auto* effect = findAEffect (*instance);
    return (int) effect->dispatcher (effect, Vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f);
}

bool HostedPlugin::setVst2ParameterText (int index, const juce::String& text)
{
    auto* effect = findAEffect (*instance);
    // The call takes a writable pointer, hence the copy. getNumBytesAsUTF8() leaves out the
    // terminator, so "2.5" needs 3 + 1 bytes.
    juce::HeapBlock<char> buffer (text.getNumBytesAsUTF8() + 1, true);
    text.copyToUTF8 (buffer.get(), text.getNumBytesAsUTF8() + 1);
    return effect->dispatcher (effect, Vst2::effString2Parameter, index, 0, buffer.get(), 0.0f) != 0;
}

namespace
{
// Null when the component or the interface is not there. Callers borrow the pointer and must not
// release it.
Steinberg::Vst::IAudioProcessor* findVst3AudioProcessor (juce::AudioPluginInstance& instance)
{
    Steinberg::Vst::IAudioProcessor* processor = nullptr;

    if (auto* component = findVst3Component (instance))
        if (component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor) ==
            Steinberg::kResultOk)
            processor->release(); // the instance keeps the component, and with it this interface

    return processor;
}
} // namespace

// Tells the plug-in directly, so JUCE's instance does not learn of the new figures. Call it while
// the plug-in is inactive; to change the rate, deactivate, set up, then activate again.
void HostedPlugin::setUpProcessing (double rate, int maximumBlockSize)
{
    if (kind == PluginFormatKind::vst3)
    {
        Steinberg::Vst::ProcessSetup setup {Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32,
                                            maximumBlockSize, rate};
        findVst3AudioProcessor (*instance)->setupProcessing (setup);
        return;
    }

    auto* effect = findAEffect (*instance);
    effect->dispatcher (effect, Vst2::effSetSampleRate, 0, 0, nullptr, (float) rate);
    effect->dispatcher (effect, Vst2::effSetBlockSize, 0, maximumBlockSize, nullptr, 0.0f);
}

void HostedPlugin::setActive (bool shouldBeActive)
{
    if (kind == PluginFormatKind::vst3)
    {
        auto* processor = findVst3AudioProcessor (*instance);

        if (shouldBeActive)
        {
            // As hosts do: the main buses are switched on before activation.
            for (auto direction : {Steinberg::Vst::kInput, Steinberg::Vst::kOutput})
                findVst3Component (*instance)->activateBus (Steinberg::Vst::kAudio, direction, 0, true);

            findVst3Component (*instance)->setActive (true);
            processor->setProcessing (true);
        }
        else
        {
            // The reverse of the order above: processing stops before the component is
            // deactivated.
            processor->setProcessing (false);
            findVst3Component (*instance)->setActive (false);
        }

        return;
    }

    auto* effect = findAEffect (*instance);
    effect->dispatcher (effect, Vst2::effMainsChanged, 0, shouldBeActive ? 1 : 0, nullptr, 0.0f);
}

bool HostedPlugin::processDirectly (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output)
{
    jassert (input.getNumChannels() == 2 && output.getNumChannels() == 2);
    jassert (input.getNumSamples() == output.getNumSamples());

    float* inputs[] = {const_cast<float*> (input.getReadPointer (0)),
                       const_cast<float*> (input.getReadPointer (1))};
    float* outputs[] = {output.getWritePointer (0), output.getWritePointer (1)};

    if (kind == PluginFormatKind::vst3)
    {
        Steinberg::Vst::AudioBusBuffers in {}, out {};
        in.numChannels = out.numChannels = 2;
        in.channelBuffers32 = inputs;
        out.channelBuffers32 = outputs;

        // Its constructor clears the remaining fields, so no parameter changes, events or
        // transport information go with the block.
        Steinberg::Vst::ProcessData data;
        data.processMode = Steinberg::Vst::kRealtime;
        data.symbolicSampleSize = Steinberg::Vst::kSample32;
        data.numSamples = output.getNumSamples();
        data.numInputs = data.numOutputs = 1;
        data.inputs = &in;
        data.outputs = &out;
        return findVst3AudioProcessor (*instance)->process (data) == Steinberg::kResultOk;
    }

    auto* effect = findAEffect (*instance);
    effect->processReplacing (effect, inputs, outputs, output.getNumSamples());
    // processReplacing() returns nothing, so for VST2 the result is true even when the plug-in
    // plays silence; only the output tells.
    return true;
}

juce::MemoryBlock HostedPlugin::getPluginChunk()
{
    if (kind == PluginFormatKind::vst3)
    {
        Vst3ComponentState parts;
        // Takes the chunk out of its VST3 framing, so callers get the plug-in's own data in both
        // formats. State that cannot be split gives an empty block.
        return Vst3ComponentState::split (getComponentState(), parts) ? parts.chunk : juce::MemoryBlock();
    }

    auto* effect = findAEffect (*instance);
    void* data = nullptr;
    const auto size = effect->dispatcher (effect, Vst2::effGetChunk, 0, 0, &data, 0.0f);
    // The memory behind data belongs to the plug-in, so it is copied at once.
    return size > 0 && data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

void HostedPlugin::setPluginChunk (const juce::MemoryBlock& chunk)
{
    if (kind == PluginFormatKind::vst3)
    {
        // Re-use the plug-in's own framing, as a saved session carries it.
        Vst3ComponentState parts;

        // Only the chunk is replaced; the other parts go back as they were read. If the present
        // state cannot be split, nothing is sent.
        if (Vst3ComponentState::split (getComponentState(), parts))
        {
            parts.chunk = chunk;
            setComponentState (parts.join());
        }

        return;
    }

    auto* effect = findAEffect (*instance);
    effect->dispatcher (effect, Vst2::effSetChunk, 0, (Vst2::VstIntPtr) chunk.getSize(),
                        const_cast<void*> (chunk.getData()), 0.0f);
}

void HostedPlugin::restorePluginChunk (const juce::MemoryBlock& chunk)
{
    setPluginChunk (chunk);
    giveRestoreTimeToApply();
}

void HostedPlugin::idle (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void HostedPlugin::giveRestoreTimeToApply()
{
    // A fixed wait: the second is spent in full, and nothing here checks that the restore has been
    // applied. With a condition to watch, pumpUntil() can return sooner.
    idle (1000);
}

bool HostedPlugin::pumpUntil (const std::function<bool()>& condition, const char* what, int limitMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
        {
            // The condition may have come true since the loop tested it, so it gets a last look
            // before the failure is recorded. That failure is not fatal; the caller gets false and
            // goes on.
            if (condition())
                return true;

            ADD_FAILURE() << "waited " << limitMs << " ms for " << what;
            return false;
        }

        // One message, or a millisecond's wait for one.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    return true;
}

void HostedPlugin::pumpPostedMessages()
{
    // Shared with the callback, which may still run after a timeout has ended this function; a
    // plain local would be gone by then.
    auto ran = std::make_shared<bool> (false);
    // Posted messages run in order, so once this one has run, those posted before it have too.
    juce::MessageManager::callAsync ([ran] { *ran = true; });
    pumpUntil ([&ran] { return *ran; }, "the host's message thread to run what was posted");
}
