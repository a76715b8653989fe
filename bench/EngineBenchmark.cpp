// Speed of the engine per stereo frame with its display streams read as an
// open editor reads them, beside a plain copy of the same buffers, and the
// cost of making and destroying one processor.

#include <audio/VexamondAudioProcessor.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
void fillNoise (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (42);

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
}

/** Empties the display streams as the editor would, outside the timed part. */
void drainStreams (VexamondAudioProcessor& processor, benchmark::State& state)
{
    state.PauseTiming();

    for (auto& [name, stream] : processor.getStreamMap())
        while (stream->readNext() != nullptr)
            stream->advance();

    state.ResumeTiming();
}

void reportPerFrame (benchmark::State& state, int blockSize)
{
    state.counters["ns_per_frame"] = benchmark::Counter (
        (double) state.iterations() * blockSize, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void runEngine (benchmark::State& state, bool moving)
{
    const int blockSize = (int) state.range (0);
    VexamondAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    fillNoise (source);
    juce::MidiBuffer midi;

    // Read as an open editor reads them, so that the engine writes its streams.
    auto& streams = processor.getStreamMap();
    const AudioStreamFifo::ScopedReader inputReader (*streams.at ("input")),
        outputReader (*streams.at ("output"));

    // Records a stream holds before the editor must have read them.
    const int blocksPerDrain = juce::jmax (1, (65536 / (8 + 8 * blockSize)) - 2);
    int block = 0;

    for (auto _ : state)
    {
        if (moving)
            for (int k = 0; k < 3; ++k)
                processor.setParameter (k,
                                        (block & 1) != 0 ? 0.9f - 0.2f * (float) k : 0.1f + 0.2f * (float) k);

        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));

        if (++block % blocksPerDrain == 0)
            drainStreams (processor, state);
    }

    reportPerFrame (state, blockSize);
}

void BM_EngineSettled (benchmark::State& state)
{
    runEngine (state, false);
}
void BM_EngineMoving (benchmark::State& state)
{
    runEngine (state, true);
}

/** The floor: copying the same buffers in, as every engine block does too. */
void BM_PlainCopy (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    fillNoise (source);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportPerFrame (state, blockSize);
}

void BM_ProcessorConstructionAndDestruction (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<VexamondAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}
} // namespace

BENCHMARK (BM_PlainCopy)->Arg (64)->Arg (512);
BENCHMARK (BM_EngineSettled)->Arg (64)->Arg (512);
BENCHMARK (BM_EngineMoving)->Arg (64)->Arg (512);
BENCHMARK (BM_ProcessorConstructionAndDestruction)->Unit (benchmark::kMicrosecond);

// JUCE lives for the whole run and ends before static objects do: ended from
// a static of its own, it would clean up after objects already destroyed.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
