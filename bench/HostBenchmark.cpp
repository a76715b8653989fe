// The built plug-ins as a host sees them, each beside the plain JUCE gain
// plug-in (bench/gain) loaded the same way in the same run:
//  - the first instance in a fresh process (load, describe, create), beside
//    a second instance in that process;
//  - the fixed cost of one audio block, at 64 and 512 samples, settled and
//    with every parameter moving every block;
//  - the 512-sample figure beside a plain copy of the same buffers.

#include "BenchSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using bench::Clock;
using bench::median;
using bench::millisecondsSince;

constexpr double sampleRate = 48000.0;

struct PluginFile
{
    const char* name;
    const char* format;
    juce::String path;
};

// The product's files can be swapped for another build's (--vst3, --vst2), to
// compare builds in one run.
PluginFile pluginFiles[] = {
    {"Vexamond Sola", "VST3", VEXAMOND_VST3_PATH},
    {"Vexamond Sola", "VST2", VEXAMOND_VST2_PATH},
    {"Plain Gain", "VST3", PLAIN_GAIN_VST3_PATH},
    {"Plain Gain", "VST2", PLAIN_GAIN_VST2_PATH},
};

/** A host's view of one plug-in file: its format, description and instances. */
class Loader
{
public:
    explicit Loader (const PluginFile& file)
    {
        if (juce::String (file.format) == "VST3")
            formats.addFormat (new juce::VST3PluginFormat());
        else
            formats.addFormat (new juce::VSTPluginFormat());

        juce::OwnedArray<juce::PluginDescription> types;
        formats.getFormat (0)->findAllTypesForFile (types, file.path);
        describedAt = Clock::now();

        if (types.size() == 1)
            description = *types[0];
    }

    std::unique_ptr<juce::AudioPluginInstance> create (int blockSize)
    {
        juce::String error;
        auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

        if (instance == nullptr)
            std::fprintf (stderr, "cannot create %s: %s\n", description.name.toRawUTF8(), error.toRawUTF8());

        return instance;
    }

    Clock::time_point describedAt;

private:
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
};

int childFirstInstance (int fileIndex)
{
    const auto start = Clock::now();
    Loader loader (pluginFiles[fileIndex]);
    const double describe = millisecondsSince (start);
    auto first = loader.create (512);
    const double firstTime = millisecondsSince (loader.describedAt);

    const auto secondStart = Clock::now();
    auto second = loader.create (512);
    const double secondTime = millisecondsSince (secondStart);

    if (first == nullptr || second == nullptr)
        return 1;

    std::printf ("%f %f %f\n", describe, firstTime, secondTime);
    return 0;
}

void reportFirstInstances (int samples)
{
    std::printf (
        "First instance in a fresh process, through JUCE's hosting classes (median of %d processes):\n"
        "loading and describing the file (a scan), then constructing the first instance (target < 50 ms)\n",
        samples);

    for (int format = 0; format < 2; ++format)
    {
        std::vector<double> results[2][3];

        // Interleaved, so that a busy moment of the machine hits both alike.
        for (int i = 0; i < samples + 1; ++i)
            for (int plugin = 0; plugin < 2; ++plugin)
            {
                const auto values = bench::runSelf (
                    {"--child-first-instance", juce::String (format + 2 * plugin), pluginFiles[format].path});

                if (i > 0 && values.size() == 3) // the first run warms the disk cache
                    for (int k = 0; k < 3; ++k)
                        results[plugin][k].push_back (values[(size_t) k]);
            }

        for (int plugin = 0; plugin < 2; ++plugin)
            std::printf ("  %-4s  %-13s  load and describe %7.2f ms   first instance %7.2f ms   (second "
                         "instance %6.2f ms)\n",
                         pluginFiles[format].format, pluginFiles[format + 2 * plugin].name,
                         median (results[plugin][0]), median (results[plugin][1]),
                         median (results[plugin][2]));
    }

    std::fflush (stdout);
}

//==============================================================================
/** One timed case: a plug-in instance (or none, for the plain copy) at one
    block size, settled or with its parameters moving every block. */
class BlockCase
{
public:
    BlockCase (std::unique_ptr<juce::AudioPluginInstance> pluginInstance, int samplesPerBlock,
               bool moveParameters)
        : instance (std::move (pluginInstance)), blockSize (samplesPerBlock), moving (moveParameters)
    {
        source.setSize (2, blockSize);
        buffer.setSize (2, blockSize);
        juce::Random random (42);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->prepareToPlay (sampleRate, blockSize);
        }

        blocksPerRound = juce::jmax (64, 131072 / blockSize);
        runBlocks (blocksPerRound); // warm up
    }

    ~BlockCase()
    {
        if (instance != nullptr)
            instance->releaseResources();
    }

    void timeOneRound()
    {
        const auto start = Clock::now();
        runBlocks (blocksPerRound);
        nsPerBlock.push_back (std::chrono::duration<double, std::nano> (Clock::now() - start).count() /
                              blocksPerRound);
    }

    double getNsPerBlock() const { return median (nsPerBlock); }
    double getNsPerFrame() const { return getNsPerBlock() / blockSize; }

private:
    void runBlocks (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            if (moving && instance != nullptr)
            {
                ++block;
                auto& parameters = instance->getParameters();

                for (int k = 0; k < parameters.size(); ++k)
                    parameters[k]->setValue ((block & 1) != 0 ? 0.9f - 0.2f * (float) k
                                                              : 0.1f + 0.2f * (float) k);
            }

            buffer.makeCopyOf (source, true);

            if (instance != nullptr)
                instance->processBlock (buffer, midi);

            juce::ignoreUnused (*(volatile float*) buffer.getReadPointer (0));
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    int blockSize;
    bool moving;
    int blocksPerRound = 0;
    int block = 0;
    juce::AudioBuffer<float> source, buffer;
    juce::MidiBuffer midi;
    std::vector<double> nsPerBlock;
};

void reportBlockCosts (int rounds)
{
    std::vector<std::unique_ptr<Loader>> loaders;

    for (auto& file : pluginFiles)
        loaders.push_back (std::make_unique<Loader> (file));

    // [file][block size 64, 512][settled, moving]
    std::unique_ptr<BlockCase> cases[4][2][2];
    std::unique_ptr<BlockCase> copies[2];
    const int blockSizes[] = {64, 512};

    for (int s = 0; s < 2; ++s)
    {
        copies[s] = std::make_unique<BlockCase> (nullptr, blockSizes[s], false);

        for (int f = 0; f < 4; ++f)
            for (int m = 0; m < 2; ++m)
                cases[f][s][m] = std::make_unique<BlockCase> (loaders[(size_t) f]->create (blockSizes[s]),
                                                              blockSizes[s], m == 1);
    }

    for (int round = 0; round < rounds; ++round)
        for (int s = 0; s < 2; ++s)
        {
            copies[s]->timeOneRound();

            for (auto& perFile : cases)
                for (auto& c : perFile[s])
                    c->timeOneRound();
        }

    std::printf (
        "Audio blocks through JUCE's hosting classes, stereo, full-scale noise (median of %d rounds)\n",
        rounds);

    for (int f = 0; f < 2; ++f)
        for (int s = 0; s < 2; ++s)
        {
            const auto& ours = *cases[f][s][0];
            const auto& plain = *cases[f + 2][s][0];
            std::printf (
                "  %-4s %3d  Vexamond Sola %7.1f ns per block (%5.2f ns per frame)   Plain Gain %7.1f ns "
                "(%5.2f)   above it: %6.1f ns per block (target <= 30)\n",
                pluginFiles[f].format, blockSizes[s], ours.getNsPerBlock(), ours.getNsPerFrame(),
                plain.getNsPerBlock(), plain.getNsPerFrame(), ours.getNsPerBlock() - plain.getNsPerBlock());
        }

    // The cost of a block is a fixed part plus a part per frame; two block
    // sizes give both.
    const auto fixedPart = [] (const BlockCase& small, const BlockCase& large) {
        return small.getNsPerBlock() -
               64.0 * (large.getNsPerBlock() - small.getNsPerBlock()) / (512.0 - 64.0);
    };

    for (int f = 0; f < 2; ++f)
    {
        const double ours = fixedPart (*cases[f][0][0], *cases[f][1][0]);
        const double plain = fixedPart (*cases[f + 2][0][0], *cases[f + 2][1][0]);
        std::printf (
            "  %-4s fixed part of a block  Vexamond Sola %7.1f ns   Plain Gain %7.1f ns   above it: %6.1f ns "
            "(target <= 30)\n",
            pluginFiles[f].format, ours, plain, ours - plain);
    }

    std::printf ("Parameters moving every block, 512 samples (ns per frame; target <= 3)\n");

    for (int f = 0; f < 2; ++f)
        std::printf ("  %-4s  Vexamond Sola %5.2f (settled %5.2f)   Plain Gain %5.2f (settled %5.2f)\n",
                     pluginFiles[f].format, cases[f][1][1]->getNsPerFrame(), cases[f][1][0]->getNsPerFrame(),
                     cases[f + 2][1][1]->getNsPerFrame(), cases[f + 2][1][0]->getNsPerFrame());

    const double copy = copies[1]->getNsPerFrame();
    std::printf ("512 samples beside a plain copy of the same buffers (%5.2f ns per frame; target <= 1.5x)\n",
                 copy);

    for (int f = 0; f < 2; ++f)
        std::printf ("  %-4s  Vexamond Sola %5.2f ns per frame = %4.2fx   Plain Gain %5.2f = %4.2fx\n",
                     pluginFiles[f].format, cases[f][1][0]->getNsPerFrame(),
                     cases[f][1][0]->getNsPerFrame() / copy, cases[f + 2][1][0]->getNsPerFrame(),
                     cases[f + 2][1][0]->getNsPerFrame() / copy);

    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    juce::ScopedJuceInitialiser_GUI juce;

    if (args[0] == "--child-first-instance")
    {
        if (args.size() > 2)
            pluginFiles[0].path = pluginFiles[1].path = args[2];

        return childFirstInstance (juce::jlimit (0, 3, args[1].getIntValue()));
    }

    int samples = 9;
    int rounds = 31;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--vst3")
            pluginFiles[0].path = args[++i];
        else if (args[i] == "--vst2")
            pluginFiles[1].path = args[++i];

        else if (args[i] == "--samples")
            samples = juce::jmax (1, args[++i].getIntValue());
        else if (args[i] == "--rounds")
            rounds = juce::jmax (1, args[++i].getIntValue());
    }

    const bench::OwnProfile profile;

    reportFirstInstances (samples);
    reportBlockCosts (rounds);
    return 0;
}
