// A VST3 host's threads on Linux without an open editor: JUCE's message thread
// is a thread of its own that runs the instances' timers and messages, while
// the host's thread constructs instances (with a "Default" preset to load),
// automates, saves, restores, processes and destroys them. Meant for the
// ThreadSanitizer build, where any race is a failure.
//
// VEXAMOND_STRESS_LIFECYCLES sets the number of instance lifecycles.

#include <presets/PresetTargetFixture.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace juce
{
// JUCE's own dispatch step (Linux); the modal loop that would wrap it is off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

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

                while (! stopping.load())
                    if (! juce::dispatchNextMessageOnSystemQueue (true))
                        std::this_thread::sleep_for (std::chrono::microseconds (200));

                // What is still queued belongs to instances that are gone or to the next owner.
            });

        while (! started.load())
            std::this_thread::yield();
    }

    ~MessageThreadOfItsOwn()
    {
        stopping = true;
        thread.join();
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

private:
    std::atomic<bool> stopping {false};
    std::thread thread;
};

int numLifecycles()
{
    const char* requested = std::getenv ("VEXAMOND_STRESS_LIFECYCLES");
    return requested != nullptr && std::atoi (requested) > 0 ? std::atoi (requested) : 500;
}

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
                    std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (8)));
                    break;
            }
        }

        instance.reset();
    }

    EXPECT_EQ (withoutDefault, 0) << "of " << lifecycles << " instances";
    EXPECT_EQ (staleAfterRestore, 0);
    EXPECT_EQ (staleSaves, 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
