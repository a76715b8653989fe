// A VST3 host's threads on Linux without an open editor: JUCE's message thread
// is a thread of its own that runs the instances' timers and messages, while
// the host's thread constructs instances (with a "Default" preset to load),
// automates, saves, restores, processes and destroys them. Meant for the
// ThreadSanitizer build, where any race is a failure.
//
// VEXAMOND_STRESS_LIFECYCLES sets the number of instance lifecycles.

#include <presets/PresetTargetFixture.h>
#include <support/MessagePump.h>
#include <support/Waiting.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

using ovftest::PresetTargetFixture;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
/** Makes a new thread JUCE's message thread and runs its message loop there
    until stopped; then the thread that stopped it is the message thread again. */
class MessageThreadOfItsOwn
{
public:
    MessageThreadOfItsOwn()
    {
        std::atomic<bool> started {false};

        thread = std::thread (
            [this, &started]
            {
                juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
                started = true;

                // Blocks on the queue; the message that stops the loop wakes it.
                while (! stopping.load())
                    juce::dispatchNextMessageOnSystemQueue (false);

                // What is still queued belongs to instances that are gone or to the next owner.
            });

        while (! started.load())
            std::this_thread::yield();
    }

    ~MessageThreadOfItsOwn()
    {
        juce::MessageManager::callAsync ([this] { stopping = true; });
        thread.join();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

    /** Waits until everything posted to the thread before the call has run. */
    static bool waitForWhatIsPosted()
    {
        auto ran = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([ran] { *ran = true; });
        return ovftest::waitUntil ([&ran] { return ran->load(); },
                                   "the message thread to run what was posted");
    }

private:
    std::atomic<bool> stopping {false};
    std::thread thread;
};

int numberFromEnvironment (const char* name, int fallback)
{
    const char* requested = std::getenv (name);
    return requested != nullptr && std::atoi (requested) > 0 ? std::atoi (requested) : fallback;
}

int numLifecycles()
{
    return numberFromEnvironment ("VEXAMOND_STRESS_LIFECYCLES", 500);
}

/** The parameter caches of a VST3 host as JUCE's hosting classes keep them:
    what the plug-in tells the host (on any thread) is kept and handed back
    to the plug-in with the next block when it differs from what the plug-in
    reports; after a restore the host re-reads every value, without clearing
    what is still to be handed back. */
class Vst3ParameterCache : public juce::AudioProcessorListener
{
public:
    explicit Vst3ParameterCache (juce::AudioProcessor& processorToUse) : processor (processorToUse)
    {
        processor.addListener (this);
    }

    ~Vst3ParameterCache() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values[(size_t) index] = value;
        pending[(size_t) index] = true;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void restore (const juce::MemoryBlock& chunk)
    {
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

        for (int index = 0; index < numParameters; ++index)
            values[(size_t) index] = processor.getParameter (index);
    }

    void processBlock (juce::AudioBuffer<float>& buffer)
    {
        for (int index = 0; index < numParameters; ++index)
            if (pending[(size_t) index].exchange (false))
                if (const float value = values[(size_t) index]; value != processor.getParameter (index))
                    processor.setParameter (index, value);

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    float getValue (int index) const { return values[(size_t) index]; }

private:
    static constexpr int numParameters = 3;
    juce::AudioProcessor& processor;
    std::array<std::atomic<float>, numParameters> values {};
    std::array<std::atomic<bool>, numParameters> pending {};
};

class HostThreadingStress : public PresetTargetFixture
{
protected:
    static juce::MemoryBlock chunkOf (const juce::ValueTree& state)
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*state.createXml(), chunk);
        return chunk;
    }

    static juce::ValueTree stateWith (double width, double rotation, double pan)
    {
        return makeState (width,
                          [&] (juce::ValueTree& state)
                          {
                              auto params = state.getChildWithName ("params");

                              for (auto [index, value] : {std::pair (1, rotation), std::pair (2, pan)})
                              {
                                  juce::ValueTree node ("value");
                                  node.setProperty ("value", value, nullptr);
                                  juce::ValueTree parameter ((juce::String (index)));
                                  parameter.appendChild (node, nullptr);
                                  params.appendChild (parameter, nullptr);
                              }
                          });
    }

    /** A state that differs from the default in every parameter and in its routing. */
    static juce::ValueTree stateWith (double width, double rotation, double pan, int routingMode,
                                      bool leftInverted)
    {
        auto state = stateWith (width, rotation, pan);
        auto routing = state.getChildWithName ("other").getChildWithName ("input_routing");
        routing.setProperty ("channel_input_routing", routingMode, nullptr);
        routing.setProperty ("channel_l_phase", leftInverted ? 1 : 0, nullptr);
        return state;
    }

    static double widthIn (const juce::MemoryBlock& chunk)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        const auto* params = xml != nullptr ? xml->getChildByName ("params") : nullptr;
        const auto* parameter = params != nullptr ? params->getChildByName ("0") : nullptr;
        const auto* value = parameter != nullptr ? parameter->getChildByName ("value") : nullptr;
        return value != nullptr ? value->getDoubleAttribute ("value", -1.0) : -1.0;
    }

    /** Whether the host sees these values in the instance's parameters. */
    static bool reports (VexamondAudioProcessor& instance, std::initializer_list<double> values)
    {
        int index = 0;

        for (const auto value : values)
        {
            const auto& representation = instance.getParameterDatabase().getRepresentation (index);

            if (std::abs (instance.getParameter (index) - representation.normalise ((float) value)) > 1.0e-5f)
                return false;

            ++index;
        }

        return true;
    }
};
} // namespace

TEST_F (HostThreadingStress, InstancesLiveOnTheHostsThreadWhileTheMessageThreadRunsTheirTimers)
{
    makeFile (userFolder().getChildFile ("Default.preset"), presetText (stateWith (2.4, -0.4, 0.4)));
    const auto restoredChunk = chunkOf (stateWith (0.6, 0.2, -0.8));

    const int lifecycles = numLifecycles();
    int withoutDefault = 0, staleAfterRestore = 0, staleSaves = 0;
    juce::Random random (13);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    MessageThreadOfItsOwn messageThread;

    for (int lifecycle = 0; lifecycle < lifecycles; ++lifecycle)
    {
        auto instance = std::make_unique<VexamondAudioProcessor>();

        if (! reports (*instance, {2.4, -0.4, 0.4}))
            ++withoutDefault;

        instance->setRateAndBufferSizeDetails (44100.0, 64);
        instance->prepareToPlay (44100.0, 64);

        // A host's doings in random order, some with time between them for the
        // message thread's timers and the restores' asynchronous apply.
        for (int step = random.nextInt (12); --step >= 0;)
        {
            switch (random.nextInt (5))
            {
                case 0:
                {
                    instance->setParameter (0, 0.25f);
                    juce::MemoryBlock saved;
                    instance->getStateInformation (saved);
                    staleSaves += widthIn (saved) == 0.75 ? 0 : 1;
                    break;
                }
                case 1:
                    instance->setStateInformation (restoredChunk.getData(), (int) restoredChunk.getSize());
                    staleAfterRestore += reports (*instance, {0.6, 0.2, -0.8}) ? 0 : 1;
                    break;
                case 2:
                {
                    juce::MemoryBlock saved;
                    instance->getStateInformation (saved);
                    instance->setStateInformation (saved.getData(), (int) saved.getSize());
                    break;
                }
                case 3:
                    buffer.clear();
                    instance->processBlock (buffer, midi);
                    break;
                default:
                    ovftest::simulateDelay (std::chrono::milliseconds (random.nextInt (8)));
                    break;
            }
        }

        instance.reset();
    }

    EXPECT_EQ (withoutDefault, 0) << "of " << lifecycles << " instances";
    EXPECT_EQ (staleAfterRestore, 0);
    EXPECT_EQ (staleSaves, 0);
}

TEST_F (HostThreadingStress, TheLastOfRestoresBetweenBlocksWinsWhileTheMessageThreadAppliesThem)
{
    const auto chunkA = chunkOf (stateWith (2.5, -0.4, 0.3, 2, true));
    const auto chunkB = chunkOf (stateWith (0.5, 0.5, -0.5, 0, false));

    const auto holdsB = [] (VexamondAudioProcessor& instance, Vst3ParameterCache& host)
    {
        juce::MemoryBlock saved;
        instance.getStateInformation (saved);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        const auto* other = xml != nullptr ? xml->getChildByName ("other") : nullptr;
        const auto* routing = other != nullptr ? other->getChildByName ("input_routing") : nullptr;
        const double values[] = {0.5, 0.5, -0.5};

        for (int index = 0; index < 3; ++index)
        {
            const auto expected =
                instance.getParameterDatabase().getRepresentation (index).normalise ((float) values[index]);

            if (std::abs (instance.getParameter (index) - expected) > 1.0e-6f ||
                std::abs (host.getValue (index) - expected) > 1.0e-6f)
                return false;
        }

        return widthIn (saved) == 0.5 && routing != nullptr &&
               routing->getIntAttribute ("channel_input_routing", -1) == 0 &&
               ! routing->getBoolAttribute ("channel_l_phase");
    };

    const int bursts = numberFromEnvironment ("VEXAMOND_STRESS_RESTORE_BURSTS", 40);
    int wrong = 0;
    juce::AudioBuffer<float> buffer (2, 64);

    MessageThreadOfItsOwn messageThread;

    for (int burst = 0; burst < bursts; ++burst)
    {
        VexamondAudioProcessor instance;
        instance.setRateAndBufferSizeDetails (44100.0, 64);
        instance.prepareToPlay (44100.0, 64);
        Vst3ParameterCache host (instance);

        for (int block = 0; block < 400; ++block)
        {
            host.restore (block % 2 == 0 ? chunkA : chunkB);
            buffer.clear();
            host.processBlock (buffer);
        }

        // The message thread catches up; blocks hand back what the host keeps.
        const auto settledOnB = [&]
        {
            buffer.clear();
            host.processBlock (buffer);
            return holdsB (instance, host);
        };

        bool settled = MessageThreadOfItsOwn::waitForWhatIsPosted() &&
                       ovftest::waitUntil (settledOnB, "the last restore to reach the host");

        // And stays there once nothing is left to apply.
        settled = settled && MessageThreadOfItsOwn::waitForWhatIsPosted() && settledOnB();
        wrong += settled ? 0 : 1;
    }

    EXPECT_EQ (wrong, 0) << "of " << bursts << " bursts";
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
