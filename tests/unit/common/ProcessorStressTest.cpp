// The processor's threads against each other: an audio thread processing
// without pause, a host thread automating parameters and saving and restoring
// the state, and the message thread running the timers and editing the store.
// Meant for the ThreadSanitizer build, where any race is a failure.

#include <support/ProcessorFixture.h>
#include <support/Waiting.h>

#include <ovf_core/utils/GarbageCollector.h>

#include <atomic>
#include <chrono>
#include <thread>

using ovftest::ProcessorFixture;

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
class ProcessorStress : public ProcessorFixture
{
protected:
    /** What the message thread's timers would do in one pass. */
    void runMessageThreadTimers()
    {
        auto& store = processor->getStore();
        processor->getJobQueues().timerCallback();
        store.getAudioThreadMirror().timerCallback();
        processor->getParameterDatabase().timerCallback();
        store.getGlobalConfig().timerCallback();
        processor->handleAsyncUpdate();
        ovf::SharedGarbageCollector()->collect();
    }

    /** One edit of the store as the editor would make it: a parameter value, a
        bound setting (sent as a property change) or a node (sent as a copy). */
    void editStore (juce::Random& random)
    {
        auto root = processor->getStore().getRoot();

        switch (random.nextInt (4))
        {
            case 0:
                StorePath (root, ovf::PluginParameterDatabase::getValuePath (random.nextInt (3)))
                    .find()
                    .setProperty ("value", random.nextDouble(), nullptr);
                break;
            case 1:
                StorePath (root, "/current/other/input_routing")
                    .find()
                    .setProperty ("channel_l_on", random.nextBool(), nullptr);
                break;
            case 2:
            {
                auto current = processor->getStore().getCurrent();
                auto scratch = current.getChildWithName ("scratch");

                if (scratch.isValid())
                    current.removeChild (scratch, nullptr);
                else
                    current.appendChild (juce::ValueTree ("scratch"), nullptr);
                break;
            }
            default:
                processor->getStore().getGlobalConfig().set ("width_v2", random.nextInt (2000));
                break;
        }
    }
};
} // namespace

TEST_F (ProcessorStress, AudioHostAndMessageThreadsRunTogether)
{
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> stop {false};
    std::atomic<int> blocks {0}, restores {0};

    juce::MemoryBlock initialState;
    processor->getStateInformation (initialState);

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 128);
            juce::MidiBuffer midi;
            juce::Random random (1);

            while (! stop.load())
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (c, i, random.nextFloat() - 0.5f);

                processor->processBlock (buffer, midi);
                ++blocks;
            }
        });

    std::thread host (
        [&]
        {
            juce::Random random (2);
            juce::MemoryBlock saved (initialState);

            while (! stop.load())
            {
                const int index = random.nextInt (3);
                processor->setParameter (index, random.nextFloat());
                (void) processor->getParameter (index);

                if (random.nextInt (20) == 0)
                {
                    processor->getStateInformation (saved);
                    processor->setStateInformation (saved.getData(), (int) saved.getSize());
                    ++restores;
                }

                std::this_thread::yield();
            }
        });

    juce::Random random (3);
    const auto end = Clock::now() + std::chrono::milliseconds (1500);
    const auto latest = Clock::now() + std::chrono::seconds (10);
    const auto bothThreadsHaveRun = [&] { return blocks.load() > 0 && restores.load() > 0; };

    // A busy machine may start the other threads late: run on until both have done some work.
    while (Clock::now() < end || (! bothThreadsHaveRun() && Clock::now() < latest))
    {
        for (int i = 0; i < 4; ++i)
            editStore (random);

        runMessageThreadTimers();

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        ovftest::simulateDelay (std::chrono::milliseconds (1)); // a host between two edits
    }

    stop = true;
    audio.join();
    host.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (restores.load(), 0);

    // Quiet again: the audio side catches up with the store.
    runMessageThreadTimers();
    auto& mirror = processor->getStore().getAudioThreadMirror();
    ASSERT_TRUE (mirror.postSnapshot());
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    EXPECT_TRUE (mirror.getLatestCopy()->tree.isEquivalentTo (processor->getStore().getCurrent()));
    EXPECT_EQ (processor->getStore().getRoot().getNumChildren(), 6);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
