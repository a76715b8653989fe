// What host automation costs the message thread, with and without a large
// audio sample in the state: the timers that follow host values into the
// store, and whatever keeps the host's state chunk ready, all run there.

#include <audio/VexamondAudioProcessor.h>
#include <ovf_core/utils/AudioSampleFile.h>
#include <ovf_core/utils/Serializable.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace juce
{
// JUCE's own dispatch step (Linux); the modal loop that would wrap it is off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

/** Runs this thread's message loop (it is JUCE's message thread) for a while. */
void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** The processor's state with a stereo sample of the given length stored in it. */
juce::MemoryBlock stateWithSample (VexamondAudioProcessor& processor, int seconds)
{
    constexpr double rate = 48000.0;
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, (int) rate * seconds);
    juce::Random random (7);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer->getNumSamples(); ++i)
            buffer->setSample (c, i, random.nextFloat() - 0.5f);

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    auto current = juce::ValueTree::fromXml (
        *juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize()));
    juce::ValueTree holder ("bench_sample");
    holder.setProperty (
        "sample",
        ovf::GarbageCollector::create<ovf::AudioSampleFile> (std::move (buffer), rate, "bench.wav").get(),
        nullptr);
    current.appendChild (holder, nullptr);

    juce::MemoryBlock withSample;
    juce::AudioProcessor::copyXmlToBinary (*ovf::Serializable::toValueTree (current).createXml(), withSample);
    return withSample;
}

/** 100 host automation steps, each given the time the store timers need to
    see it; reports the message thread's CPU time for all of them. */
void BM_AutomationMessageThreadCost (benchmark::State& state)
{
    const bool withSample = state.range (0) != 0;
    VexamondAudioProcessor processor;

    if (withSample)
    {
        const auto chunk = stateWithSample (processor, 60);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    // The restore is applied and whatever follows it settles before the count.
    pumpMessages (500);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    state.counters["chunk_MB"] = (double) saved.getSize() / 1.0e6;

    for (auto _ : state)
    {
        const double start = threadCpuSeconds();

        for (int step = 0; step < 100; ++step)
        {
            processor.setParameter (step % 3, (float) (step % 10) / 10.0f);
            pumpMessages (55);
        }

        const double seconds = threadCpuSeconds() - start;
        state.SetIterationTime (seconds);
        state.counters["message_thread_ms"] = seconds * 1000.0;
    }
}
} // namespace

BENCHMARK (BM_AutomationMessageThreadCost)
    ->ArgName ("with_60s_sample")
    ->Arg (0)
    ->Arg (1)
    ->Iterations (1)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
