// The built plug-ins as a host and its user feel them, each figure beside the
// plain JUCE gain plug-in (bench/gain) loaded the same way in the same run:
//  - the first instance in a fresh process, from loading the module to the
//    first processed block, and the construction of a further instance
//    through the format layer;
//  - the files a fresh process opens for the first instance;
//  - the memory each further instance takes (editors closed);
//  - the cost of one audio block at 64 and 512 samples, settled and with
//    every parameter moving every block;
//  - the editor open while full-scale noise plays: the CPU of the whole host
//    process and of the X server, beside the same with the editor closed.
// The editor figures need an X server; scripts/bench.sh starts one and names
// its process in OVF_BENCH_X_SERVER_PID, so that its CPU is counted too.

#include "BenchSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace juce
{
// JUCE's own dispatch step (Linux): a host's message loop, one message at a time.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using bench::Clock;
using bench::median;
using bench::millisecondsSince;

constexpr double sampleRate = 48000.0;
constexpr int hostBlockSize = 512;

struct PluginFile
{
    const char* name;
    const char* format;
    juce::String path;
};

// Ours first, then the plain gain plug-in, each as VST3 and VST2: file f + 2
// is the reference of file f. The product's files can be swapped for another
// build's (--vst3, --vst2), to compare builds in one run.
PluginFile pluginFiles[] = {
    {"Vexamond Sola", "VST3", VEXAMOND_VST3_PATH},
    {"Vexamond Sola", "VST2", VEXAMOND_VST2_PATH},
    {"Plain Gain", "VST3", PLAIN_GAIN_VST3_PATH},
    {"Plain Gain", "VST2", PLAIN_GAIN_VST2_PATH},
};

constexpr int numFiles = 4;

bool isVst3 (int file)
{
    return juce::String (pluginFiles[file].format) == "VST3";
}

/** The shared library that a host loads for the file. */
juce::File getModuleBinary (int file)
{
    const juce::File path (pluginFiles[file].path);

    if (! isVst3 (file))
        return path;

    return path.getChildFile ("Contents/x86_64-linux/" + path.getFileNameWithoutExtension() + ".so");
}

/** A host's view of one plug-in file: its format and the description it keeps
    from an earlier scan, so that a session's load does not scan again. */
class Loader
{
public:
    explicit Loader (int fileIndex)
    {
        if (isVst3 (fileIndex))
            formats.addFormat (new juce::VST3PluginFormat());
        else
            formats.addFormat (new juce::VSTPluginFormat());
    }

    bool scan (const juce::String& path)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        formats.getFormat (0)->findAllTypesForFile (types, path);

        if (types.size() != 1)
            return false;

        description = *types[0];
        return true;
    }

    bool readDescription (const juce::File& file)
    {
        const auto xml = juce::parseXML (file);
        return xml != nullptr && description.loadFromXml (*xml);
    }

    bool writeDescription (const juce::File& file) const { return description.createXml()->writeTo (file); }

    std::unique_ptr<juce::AudioPluginInstance> create (int blockSize)
    {
        juce::String error;
        auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

        if (instance == nullptr)
            std::fprintf (stderr, "cannot create %s: %s\n", description.name.toRawUTF8(), error.toRawUTF8());

        return instance;
    }

private:
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
};

void fillNoise (juce::AudioBuffer<float>& buffer, int seed)
{
    juce::Random random (seed);

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
}

/** Prepares the instance as a host does before it plays. */
void prepare (juce::AudioPluginInstance& instance, int blockSize)
{
    instance.enableAllBuses();
    instance.setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);
}

void processNoise (juce::AudioPluginInstance& instance, int blocks)
{
    juce::AudioBuffer<float> buffer (2, hostBlockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < blocks; ++b)
    {
        fillNoise (buffer, b);
        instance.processBlock (buffer, midi);
    }
}

//==============================================================================
// The first instance in a fresh process.

/** Loads the module as a host's session does (its description known from an
    earlier scan), creates the first instance, prepares it and processes one
    block; then constructs a further instance. Prints the milliseconds of the
    module's load, the first construction, the preparation with the first
    block, the whole, and the further construction. */
int childFirstInstance (int file, const juce::File& descriptionFile)
{
    Loader loader (file);

    if (! loader.readDescription (descriptionFile))
        return 1;

    const auto start = Clock::now();

    // The host's own dlopen, timed apart from the format layer's work; the
    // format layer then finds the module loaded.
    void* module = dlopen (getModuleBinary (file).getFullPathName().toRawUTF8(), RTLD_LOCAL | RTLD_NOW);
    const double load = millisecondsSince (start);

    auto afterLoad = Clock::now();
    auto first = loader.create (hostBlockSize);
    const double construct = millisecondsSince (afterLoad);

    if (module == nullptr || first == nullptr)
        return 1;

    const auto afterConstruction = Clock::now();
    prepare (*first, hostBlockSize);
    processNoise (*first, 1);
    const double firstBlock = millisecondsSince (afterConstruction);
    const double whole = millisecondsSince (start);

    const auto furtherStart = Clock::now();
    auto further = loader.create (hostBlockSize);
    const double furtherConstruct = millisecondsSince (furtherStart);

    if (further == nullptr)
        return 1;

    further.reset();
    first.reset();
    std::printf ("%f %f %f %f %f\n", load, construct, firstBlock, whole, furtherConstruct);
    std::fflush (stdout);

    // The module stays loaded until the process ends, as in a host.
    return 0;
}

juce::File descriptionFileFor (const bench::OwnProfile& profile, int file)
{
    return profile.getHome().getChildFile ("description-" + juce::String (file) + ".xml");
}

juce::StringArray childArguments (const char* mode, int file, const bench::OwnProfile& profile)
{
    return {mode, juce::String (file), pluginFiles[file].path,
            descriptionFileFor (profile, file).getFullPathName()};
}

void reportFirstInstances (const bench::OwnProfile& profile, int samples)
{
    std::printf ("First instance in a fresh process, through JUCE's hosting classes, its description known "
                 "from a scan (median of %d processes):\n"
                 "from loading the module to its first processed block (target: at most 10 ms above Plain "
                 "Gain), and a further instance's construction through the format layer\n",
                 samples);

    for (int format = 0; format < 2; ++format)
    {
        std::vector<double> results[2][5];

        // Interleaved, so that a busy moment of the machine hits both alike.
        for (int i = 0; i < samples + 1; ++i)
            for (int plugin = 0; plugin < 2; ++plugin)
            {
                const int file = format + 2 * plugin;
                const auto values = bench::runSelf (childArguments ("--child-first-instance", file, profile));

                if (i > 0 && values.size() == 5) // the first run warms the disk cache
                    for (size_t k = 0; k < 5; ++k)
                        results[plugin][k].push_back (values[k]);
            }

        for (int plugin = 0; plugin < 2; ++plugin)
            std::printf (
                "  %-4s  %-13s  first instance %7.2f ms (load %6.2f, construction %6.2f, prepare and "
                "first block %5.2f)   further instance's construction %6.2f ms\n",
                pluginFiles[format].format, pluginFiles[format + 2 * plugin].name,
                median (results[plugin][3]), median (results[plugin][0]), median (results[plugin][1]),
                median (results[plugin][2]), median (results[plugin][4]));

        std::printf ("  %-4s  first instance above Plain Gain: %6.2f ms\n", pluginFiles[format].format,
                     median (results[0][3]) - median (results[1][3]));
    }

    std::fflush (stdout);
}

//==============================================================================
// The files that a fresh process opens.

juce::File findOnPath (const juce::String& program)
{
    for (auto& folder :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", ""))
    {
        const auto candidate = juce::File::createFileWithoutCheckingPath (folder).getChildFile (program);

        if (candidate.existsAsFile())
            return candidate;
    }

    return {};
}

/** The files that the first-instance run opens, traced by strace: every path
    that an open call succeeded on, each counted once. */
std::set<juce::String> tracedOpenFiles (const juce::File& strace, int file, const bench::OwnProfile& profile)
{
    const auto log = profile.getHome().getChildFile ("opened-" + juce::String (file) + ".txt");
    juce::StringArray command {strace.getFullPathName(),
                               "-f",
                               "-qq",
                               "-e",
                               "trace=open,openat,openat2",
                               "-e",
                               "status=successful",
                               "-o",
                               log.getFullPathName(),
                               bench::getOwnExecutablePath()};
    command.addArray (childArguments ("--child-first-instance", file, profile));
    bench::runAndReadNumbers (command);

    std::set<juce::String> paths;
    juce::StringArray lines;
    log.readLines (lines);

    for (auto& line : lines)
        if (line.contains ("open") && line.containsChar ('"'))
            paths.insert (
                line.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false));

    log.deleteFile();
    return paths;
}

void reportOpenedFiles (const bench::OwnProfile& profile)
{
    const auto strace = findOnPath ("strace");

    if (! strace.existsAsFile())
    {
        std::printf ("Files opened: not measured (strace is not installed)\n\n");
        return;
    }

    std::printf ("Files a fresh process opens for the first instance, each counted once (target: at most 10 "
                 "above Plain Gain)\n");

    for (int format = 0; format < 2; ++format)
    {
        const auto ours = tracedOpenFiles (strace, format, profile);
        const auto plain = tracedOpenFiles (strace, format + 2, profile);
        juce::StringArray extra;

        for (auto& path : ours)
            if (plain.count (path) == 0)
                extra.add (path);

        std::printf ("  %-4s  Vexamond Sola %4d   Plain Gain %4d   above it: %4d", pluginFiles[format].format,
                     (int) ours.size(), (int) plain.size(), (int) ours.size() - (int) plain.size());

        // What the product's own files are, the libraries beyond Plain Gain's
        // and anything else: the names say where a difference comes from.
        extra.removeString (getModuleBinary (format).getFullPathName());
        std::printf ("   (beyond its own module: %s)\n",
                     extra.isEmpty() ? "none" : extra.joinIntoString (", ").toRawUTF8());
    }

    std::printf ("\n");
    std::fflush (stdout);
}

//==============================================================================
// Memory per instance.

/** The resident and peak resident sizes of this process, in kB. */
std::pair<double, double> residentKilobytes()
{
    juce::StringArray lines;
    juce::File ("/proc/self/status").readLines (lines);
    double rss = 0.0, peak = 0.0;

    for (auto& line : lines)
    {
        if (line.startsWith ("VmRSS:"))
            rss = line.fromFirstOccurrenceOf (":", false, false).getDoubleValue();
        else if (line.startsWith ("VmHWM:"))
            peak = line.fromFirstOccurrenceOf (":", false, false).getDoubleValue();
    }

    return {rss, peak};
}

/** Creates the first instance and then further ones, each prepared and
    playing for a while as in a session, with no editor open. Prints the
    resident and peak resident growth per further instance in kB, and the
    first instance's growth with the module's load. */
int childMemory (int file, const juce::File& descriptionFile, int further)
{
    Loader loader (file);

    if (! loader.readDescription (descriptionFile))
        return 1;

    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    const auto atStart = residentKilobytes();

    auto addPlayingInstance = [&]
    {
        auto instance = loader.create (hostBlockSize);

        if (instance == nullptr)
            return false;

        prepare (*instance, hostBlockSize);
        processNoise (*instance, 100); // a second of audio: display streams fill, caches warm
        instances.push_back (std::move (instance));
        return true;
    };

    if (! addPlayingInstance())
        return 1;

    const auto afterFirst = residentKilobytes();

    for (int i = 0; i < further; ++i)
        if (! addPlayingInstance())
            return 1;

    const auto afterFurther = residentKilobytes();
    std::printf ("%f %f %f\n", (afterFurther.first - afterFirst.first) / further,
                 (afterFurther.second - afterFirst.second) / further, afterFirst.first - atStart.first);
    std::fflush (stdout);
    return 0;
}

void reportMemory (const bench::OwnProfile& profile, int samples)
{
    constexpr int further = 20;
    std::printf (
        "Memory per further instance, %d instances prepared and playing in one process, editors closed "
        "(median of %d processes; target: at most 250 kB)\n",
        further, samples);

    for (int format = 0; format < 2; ++format)
    {
        std::vector<double> results[2][3];

        for (int i = 0; i < samples; ++i)
            for (int plugin = 0; plugin < 2; ++plugin)
            {
                const int file = format + 2 * plugin;
                auto arguments = childArguments ("--child-memory", file, profile);
                arguments.add (juce::String (further));
                const auto values = bench::runSelf (arguments);

                if (values.size() == 3)
                    for (size_t k = 0; k < 3; ++k)
                        results[plugin][k].push_back (values[k]);
            }

        std::printf ("  %-4s  Vexamond Sola %7.1f kB (peak %7.1f kB)   Plain Gain %7.1f kB (peak %7.1f kB)   "
                     "first instance with its module: %7.0f kB, Plain Gain %7.0f kB\n",
                     pluginFiles[format].format, median (results[0][0]), median (results[0][1]),
                     median (results[1][0]), median (results[1][1]), median (results[0][2]),
                     median (results[1][2]));
    }

    std::printf ("\n");
    std::fflush (stdout);
}

//==============================================================================
// Audio blocks.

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
        fillNoise (source, 42);

        if (instance != nullptr)
            prepare (*instance, blockSize);

        // About half a millisecond per round: long enough to time well, short
        // enough that many rounds fit and a busy moment spoils few of them.
        blocksPerRound = juce::jmax (32, 131072 / blockSize);
        runBlocks (4 * blocksPerRound); // warm up
    }

    ~BlockCase()
    {
        if (instance != nullptr)
            instance->releaseResources();
    }

    double timeOneRound()
    {
        const auto start = Clock::now();
        runBlocks (blocksPerRound);
        const double ns =
            std::chrono::duration<double, std::nano> (Clock::now() - start).count() / blocksPerRound;
        nsPerBlock.push_back (ns);
        return ns;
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

/** Ours and the plain gain plug-in in one format, at one block size, settled
    or moving: timed in turns, each round's difference kept, so that a drift of
    the machine's speed falls on both. */
struct BlockPair
{
    std::unique_ptr<BlockCase> ours, plain;
    std::vector<double> differences;

    void timeOneRound (bool oursFirst)
    {
        double a, b;

        if (oursFirst)
            a = ours->timeOneRound(), b = plain->timeOneRound();
        else
            b = plain->timeOneRound(), a = ours->timeOneRound();

        differences.push_back (a - b);
    }

    double getDifference() const { return median (differences); }
};

void reportBlockCosts (int rounds)
{
    std::vector<std::unique_ptr<Loader>> loaders;

    for (int f = 0; f < numFiles; ++f)
    {
        loaders.push_back (std::make_unique<Loader> (f));

        if (! loaders.back()->scan (pluginFiles[f].path))
        {
            std::printf ("cannot describe %s\n", pluginFiles[f].path.toRawUTF8());
            return;
        }
    }

    // [format][block size 64, 512][settled, moving]
    BlockPair pairs[2][2][2];
    std::unique_ptr<BlockCase> copies[2];
    const int blockSizes[] = {64, 512};

    for (int s = 0; s < 2; ++s)
    {
        copies[s] = std::make_unique<BlockCase> (nullptr, blockSizes[s], false);

        for (int f = 0; f < 2; ++f)
            for (int m = 0; m < 2; ++m)
            {
                auto& pair = pairs[f][s][m];
                pair.ours = std::make_unique<BlockCase> (loaders[(size_t) f]->create (blockSizes[s]),
                                                         blockSizes[s], m == 1);
                pair.plain = std::make_unique<BlockCase> (loaders[(size_t) f + 2]->create (blockSizes[s]),
                                                          blockSizes[s], m == 1);
            }
    }

    for (int round = 0; round < rounds; ++round)
        for (int s = 0; s < 2; ++s)
        {
            copies[s]->timeOneRound();

            for (auto& perFormat : pairs)
                for (auto& pair : perFormat[s])
                    pair.timeOneRound (round % 2 == 0);
        }

    std::printf (
        "Audio blocks through JUCE's hosting classes, stereo, full-scale noise, editors closed (median "
        "of %d rounds, ours and Plain Gain in turns; above it: the median of the rounds' differences)\n",
        rounds);

    for (int f = 0; f < 2; ++f)
        for (int s = 0; s < 2; ++s)
        {
            const auto& pair = pairs[f][s][0];
            std::printf (
                "  %-4s %3d  Vexamond Sola %7.1f ns per block (%5.2f ns per frame)   Plain Gain %7.1f ns "
                "(%5.2f)   above it: %6.1f ns per block%s\n",
                pluginFiles[f].format, blockSizes[s], pair.ours->getNsPerBlock(), pair.ours->getNsPerFrame(),
                pair.plain->getNsPerBlock(), pair.plain->getNsPerFrame(), pair.getDifference(),
                s == 0 ? " (target <= 30)" : "");
        }

    // The cost of a block is a fixed part plus a part per frame; two block
    // sizes give both.
    const auto fixedPart = [] (double small, double large)
    { return small - 64.0 * (large - small) / (512.0 - 64.0); };

    for (int f = 0; f < 2; ++f)
    {
        const auto& small = pairs[f][0][0];
        const auto& large = pairs[f][1][0];
        std::printf (
            "  %-4s fixed part of a block  Vexamond Sola %7.1f ns   Plain Gain %7.1f ns   above it: %6.1f "
            "ns\n",
            pluginFiles[f].format, fixedPart (small.ours->getNsPerBlock(), large.ours->getNsPerBlock()),
            fixedPart (small.plain->getNsPerBlock(), large.plain->getNsPerBlock()),
            fixedPart (small.getDifference(), large.getDifference()));
    }

    std::printf ("Parameters moving every block, 512 samples (ns per frame; target <= 3)\n");

    for (int f = 0; f < 2; ++f)
        std::printf ("  %-4s  Vexamond Sola %5.2f (settled %5.2f)   Plain Gain %5.2f (settled %5.2f)\n",
                     pluginFiles[f].format, pairs[f][1][1].ours->getNsPerFrame(),
                     pairs[f][1][0].ours->getNsPerFrame(), pairs[f][1][1].plain->getNsPerFrame(),
                     pairs[f][1][0].plain->getNsPerFrame());

    const double copy = copies[1]->getNsPerFrame();
    std::printf (
        "512 samples beside a plain copy of the same buffers (%5.2f ns per frame; target <= 1.5x Plain "
        "Gain)\n",
        copy);

    for (int f = 0; f < 2; ++f)
    {
        const auto& pair = pairs[f][1][0];
        std::printf ("  %-4s  Vexamond Sola %5.2f ns per frame = %4.2fx   Plain Gain %5.2f = %4.2fx   ours / "
                     "Plain Gain %4.2fx\n",
                     pluginFiles[f].format, pair.ours->getNsPerFrame(), pair.ours->getNsPerFrame() / copy,
                     pair.plain->getNsPerFrame(), pair.plain->getNsPerFrame() / copy,
                     pair.ours->getNsPerFrame() / pair.plain->getNsPerFrame());
    }

    std::printf ("\n");
    std::fflush (stdout);
}

//==============================================================================
// The editor's cost.

/** CPU seconds of every thread of this process, those that ended included. */
double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec +
           1.0e-6 * ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec);
}

/** CPU seconds of every thread of a process, from the scheduler's own
    nanosecond accounting; negative when none can be read. */
double threadsCpuSeconds (const juce::String& pid)
{
    double seconds = 0.0;
    bool found = false;

    for (const auto& task :
         juce::File ("/proc/" + pid + "/task").findChildFiles (juce::File::findDirectories, false))
    {
        const auto fields =
            juce::StringArray::fromTokens (task.getChildFile ("schedstat").loadFileAsString(), true);

        if (! fields.isEmpty())
            seconds += fields[0].getLargeIntValue() * 1.0e-9, found = true;
    }

    return found ? seconds : -1.0;
}

/** CPU seconds of every thread of another process; negative when it cannot be read. */
double otherProcessCpuSeconds (int pid)
{
    return pid > 0 ? threadsCpuSeconds (juce::String (pid)) : -1.0;
}

/** Full-scale noise in real-time blocks of 512 at 48 kHz, as a host's audio thread. */
class AudioFeed
{
public:
    explicit AudioFeed (juce::AudioPluginInstance& p) : instance (p)
    {
        prepare (instance, hostBlockSize);
        noise.setSize (2, (int) sampleRate);
        fillNoise (noise, 7);
        thread = std::thread ([this] { run(); });
    }

    ~AudioFeed()
    {
        running = false;
        thread.join();
        instance.releaseResources();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, hostBlockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double> (hostBlockSize / sampleRate);
        auto next = Clock::now();
        int offset = 0;

        while (running)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, noise, c, offset, hostBlockSize);

            offset = (offset + hostBlockSize) % (noise.getNumSamples() - hostBlockSize);
            instance.processBlock (buffer, midi);
            next += std::chrono::duration_cast<Clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& instance;
    juce::AudioBuffer<float> noise;
    std::atomic<bool> running {true};
    std::thread thread;
};

/** The message loop as a host runs it, for a while. */
void runMessageLoopFor (double milliseconds)
{
    const auto start = Clock::now();

    while (millisecondsSince (start) < milliseconds)
        juce::dispatchNextMessageOnSystemQueue (false);
}

/** One instance playing noise, its editor open in a window or closed. Prints
    the CPU of this whole process and of the X server, in per cent of one core. */
int childEditorCpu (int file, const juce::File& descriptionFile, bool editorOpen, double seconds)
{
    Loader loader (file);

    if (! loader.readDescription (descriptionFile))
        return 1;

    auto instance = loader.create (hostBlockSize);

    if (instance == nullptr)
        return 1;

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window {"Benchmark host", juce::Colours::black, 0};

    {
        AudioFeed feed (*instance);

        if (editorOpen)
        {
            editor.reset (instance->createEditorIfNeeded());

            if (editor == nullptr)
                return 1;

            window.setContentNonOwned (editor.get(), true);
            window.setVisible (true);
        }

        runMessageLoopFor (1500); // settle: first paints, caches, meters filling

        const int xServer =
            juce::SystemStats::getEnvironmentVariable ("OVF_BENCH_X_SERVER_PID", {}).getIntValue();
        const double processStart = processCpuSeconds();
        const double xStart = otherProcessCpuSeconds (xServer);
        const auto start = Clock::now();
        runMessageLoopFor (seconds * 1000.0);
        const double wall = millisecondsSince (start) / 1000.0;
        const double processEnd = processCpuSeconds();
        const double processPercent = 100.0 * (processEnd - processStart) / wall;
        const double xEnd = otherProcessCpuSeconds (xServer);
        const double xPercent = xStart >= 0.0 && xEnd >= 0.0 ? 100.0 * (xEnd - xStart) / wall : -1.0;

        std::printf ("%f %f\n", processPercent, xPercent);
        std::fflush (stdout);
    }

    window.setVisible (false);
    window.clearContentComponent();
    editor.reset();
    runMessageLoopFor (100);
    return 0;
}

/** Runs rounds of a fresh process with the editor closed then one with it
    open, phaseSeconds each, and prints the medians over the rounds: the
    whole process's CPU plus the X server's open and closed, the X server's
    alone, and each round's open minus closed. Interleaved, so that what
    drifts on the machine falls on both sides of each difference. */
void reportEditorCost (const bench::OwnProfile& profile, int rounds, double phaseSeconds)
{
    const bool withX =
        juce::SystemStats::getEnvironmentVariable ("OVF_BENCH_X_SERVER_PID", {}).getIntValue() > 0;
    std::printf (
        "The editor while full-scale noise plays in real time, 512-sample blocks: the whole host process's "
        "CPU%s, in %% of one core, open minus closed (target: at most 2.5); medians of %d rounds of a "
        "process with it closed then one with it open, %.0f s each\n"
        "Plain Gain shows JUCE's generic editor\n",
        withX ? " plus the X server's" : " (the X server's is not known: OVF_BENCH_X_SERVER_PID unset)",
        rounds, phaseSeconds);

    for (int format = 0; format < 2; ++format)
    {
        double rise[2] {};

        for (int plugin = 0; plugin < 2; ++plugin)
        {
            const int file = format + 2 * plugin;
            std::vector<double> total[2], x[2], differences;

            for (int round = 0; round < rounds; ++round)
            {
                double roundTotal[2] {};

                for (int open = 0; open < 2; ++open)
                {
                    auto arguments = childArguments ("--child-editor-cpu", file, profile);
                    arguments.add (open == 1 ? "open" : "closed");
                    arguments.add (juce::String (phaseSeconds));
                    const auto values = bench::runSelf (arguments);
                    const double processPercent = values.size() == 2 ? values[0] : -1.0;
                    const double xPercent = values.size() == 2 ? juce::jmax (0.0, values[1]) : 0.0;
                    roundTotal[open] = processPercent + xPercent;
                    total[open].push_back (roundTotal[open]);
                    x[open].push_back (xPercent);
                }

                differences.push_back (roundTotal[1] - roundTotal[0]);
            }

            rise[plugin] = median (differences);
            std::printf ("  %-4s  %-13s  open %6.2f %% (X server %5.2f)   closed %6.2f %% (X server %5.2f)   "
                         "open minus closed %6.2f %%\n",
                         pluginFiles[format].format, pluginFiles[file].name, median (total[1]), median (x[1]),
                         median (total[0]), median (x[0]), rise[plugin]);
        }

        std::printf ("  %-4s  editor's cost above Plain Gain's: %6.2f %%\n", pluginFiles[format].format,
                     rise[0] - rise[1]);
    }

    std::printf ("\n");
    std::fflush (stdout);
}

//==============================================================================
bool describeAll (const bench::OwnProfile& profile)
{
    for (int f = 0; f < numFiles; ++f)
    {
        Loader loader (f);

        if (! loader.scan (pluginFiles[f].path) ||
            ! loader.writeDescription (descriptionFileFor (profile, f)))
        {
            std::printf ("cannot describe %s\n", pluginFiles[f].path.toRawUTF8());
            return false;
        }
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    bench::prepareXlib();
    juce::ScopedJuceInitialiser_GUI juce;

    if (args[0].startsWith ("--child-"))
    {
        const int file = juce::jlimit (0, numFiles - 1, args[1].getIntValue());
        pluginFiles[file].path = args[2];
        const juce::File description (args[3]);

        if (args[0] == "--child-first-instance")
            return childFirstInstance (file, description);

        if (args[0] == "--child-memory")
            return childMemory (file, description, juce::jmax (1, args[4].getIntValue()));

        if (args[0] == "--child-editor-cpu")
            return childEditorCpu (file, description, args[4] == "open", args[5].getDoubleValue());

        return 1;
    }

    int samples = 9;
    int rounds = 401;
    int editorRounds = 5;
    double phaseSeconds = 3.0;
    juce::StringArray only;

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
        else if (args[i] == "--editor-rounds")
            editorRounds = juce::jmax (1, args[++i].getIntValue());
        else if (args[i] == "--editor-seconds")
            phaseSeconds = juce::jmax (1.0, args[++i].getDoubleValue());
        else if (args[i] == "--full")
            editorRounds = 15;
        else if (args[i] == "--only")
            only.addTokens (args[++i], ",", "");
    }

    const auto wanted = [&only] (const char* section) { return only.isEmpty() || only.contains (section); };
    const bench::OwnProfile profile;

    if (! describeAll (profile))
        return 1;

    if (wanted ("load"))
        reportFirstInstances (profile, samples);

    if (wanted ("files"))
        reportOpenedFiles (profile);

    if (wanted ("memory"))
        reportMemory (profile, 3);

    if (wanted ("blocks"))
        reportBlockCosts (rounds);

    if (wanted ("editor"))
        reportEditorCost (profile, editorRounds, phaseSeconds);

    return 0;
}
