// What users feel of the editor, each figure beside its reference:
//  - the first instance in a fresh process: construction and the editor's
//    first paint, beside a second instance and a second editor in the same
//    process (one fresh process per sample);
//  - the message thread's CPU with the editor open while audio runs
//    (full-scale noise, so scopes and meters move), beside the same with the
//    editor closed.
// Needs an X display (scripts/bench.sh runs it under Xvfb).

#include "BenchSupport.h"

#include <audio/VexamondAudioProcessor.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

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

double threadCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec +
           1.0e-6 * ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec);
}

/** A desktop window around the editor that notes when the editor has been
    painted for the first time: children paint before paintOverChildren. */
class PaintWatch : public juce::Component
{
public:
    explicit PaintWatch (juce::AudioProcessorEditor& editorToShow) : editor (editorToShow)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }

    ~PaintWatch() override { removeChildComponent (&editor); }

    void paintOverChildren (juce::Graphics&) override
    {
        if (! painted)
        {
            painted = true;
            paintedAt = Clock::now();
        }
    }

    bool painted = false;
    Clock::time_point paintedAt;

private:
    juce::AudioProcessorEditor& editor;
};

/** The message loop as a host runs it, until the condition holds or the time is up. */
void runLoopUntil (const std::function<bool()>& condition, double milliseconds)
{
    const auto start = Clock::now();

    while (! condition() && millisecondsSince (start) < milliseconds)
        juce::dispatchNextMessageOnSystemQueue (false);
}

void runLoopFor (double milliseconds)
{
    runLoopUntil ([] { return false; }, milliseconds);
}

/** Opens the editor and returns the milliseconds until its first paint. */
double openAndPaint (VexamondAudioProcessor& processor)
{
    const auto start = Clock::now();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    PaintWatch watch (*editor);
    runLoopUntil ([&watch] { return watch.painted; }, 10000.0);
    const double result =
        watch.painted ? std::chrono::duration<double, std::milli> (watch.paintedAt - start).count() : -1.0;
    editor.reset();
    return result;
}

void answerConsent (VexamondAudioProcessor& processor)
{
    // Answered before, as on any machine past its first session: no question covers the editor.
    processor.getStore().getGlobalConfig().set ("send_crash_reports", false);
}

int childFirstInstance()
{
    auto start = Clock::now();
    auto first = std::make_unique<VexamondAudioProcessor>();
    const double construct = millisecondsSince (start);
    answerConsent (*first);
    const double paint = openAndPaint (*first);

    start = Clock::now();
    auto second = std::make_unique<VexamondAudioProcessor>();
    const double constructAgain = millisecondsSince (start);
    const double paintAgain = openAndPaint (*second);

    std::printf ("%f %f %f %f\n", construct, paint, constructAgain, paintAgain);
    return 0;
}

/** Full-scale noise in real-time blocks of 512 at 48 kHz, as a host's audio thread. */
class AudioFeed
{
public:
    explicit AudioFeed (VexamondAudioProcessor& p) : processor (p)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        juce::Random random (7);
        noise.setSize (2, (int) sampleRate);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        thread = std::thread ([this] { run(); });
    }

    ~AudioFeed()
    {
        running = false;
        thread.join();
    }

private:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = Clock::now();
        int offset = 0;

        while (running)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, noise, c, offset, blockSize);

            offset = (offset + blockSize) % (noise.getNumSamples() - blockSize);
            processor.processBlock (buffer, midi);
            next += std::chrono::duration_cast<Clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    VexamondAudioProcessor& processor;
    juce::AudioBuffer<float> noise;
    std::atomic<bool> running {true};
    std::thread thread;
};

int childMessageThreadCpu (bool editorOpen, double seconds)
{
    VexamondAudioProcessor processor;
    answerConsent (processor);
    AudioFeed feed (processor);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<PaintWatch> window;

    if (editorOpen)
    {
        editor.reset (processor.createEditorIfNeeded());
        window = std::make_unique<PaintWatch> (*editor);
    }

    runLoopFor (1000); // settle: first paints, caches, meters filling
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    runLoopFor (seconds * 1000.0);
    const double wall = millisecondsSince (start) / 1000.0;
    const double percent = 100.0 * (threadCpuSeconds() - cpuStart) / wall;

    window.reset();
    editor.reset();
    std::printf ("%f\n", percent);
    return 0;
}

/** Xvfb without a window manager answers some window properties with errors,
    and Xlib's default handler would end the process at the first. */
void ignoreXErrors()
{
    static juce::DynamicLibrary xlib;

    if (! xlib.open ("libX11.so.6"))
        return;

    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    if (auto setHandler = (SetErrorHandler) xlib.getFunction ("XSetErrorHandler"))
        setHandler ([] (void*, void*) { return 0; });
}

//==============================================================================
int runParent (int samples, double seconds)
{
    const bench::OwnProfile profile;

    bench::runSelf ({"--child-first-instance"}); // writes the settings file, warms the disk cache

    std::vector<double> construct, paint, constructAgain, paintAgain;

    for (int i = 0; i < samples; ++i)
    {
        const auto values = bench::runSelf ({"--child-first-instance"});

        if (values.size() == 4)
        {
            construct.push_back (values[0]);
            paint.push_back (values[1]);
            constructAgain.push_back (values[2]);
            paintAgain.push_back (values[3]);
        }
    }

    std::printf ("First instance in a fresh process (median of %d processes)\n", (int) construct.size());
    std::printf ("  construction       %8.2f ms   (second instance %8.2f ms; target < 50 ms)\n",
                 median (construct), median (constructAgain));
    std::printf ("  editor first paint %8.2f ms   (second editor   %8.2f ms; target < 150 ms)\n",
                 median (paint), median (paintAgain));
    std::fflush (stdout);

    const auto secondsText = juce::String (seconds);
    const auto open = bench::runSelf ({"--child-cpu", "open", secondsText});
    const auto closed = bench::runSelf ({"--child-cpu", "closed", secondsText});
    std::printf ("Message-thread CPU over %.0f s, audio running (full-scale noise)\n", seconds);
    std::printf (
        "  editor open        %8.2f %%    (editor closed   %8.2f %%; target <= 2.5 %% of one core)\n",
        open.empty() ? -1.0 : open[0], closed.empty() ? -1.0 : closed[0]);

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI juce;

    if (args[0] == "--child-first-instance")
        return childFirstInstance();

    if (args[0] == "--child-cpu")
        return childMessageThreadCpu (args[1] == "open", args[2].getDoubleValue());

    int samples = 9;
    double seconds = 5.0;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--samples")
            samples = juce::jmax (1, args[++i].getIntValue());
        else if (args[i] == "--seconds")
            seconds = juce::jmax (1.0, args[++i].getDoubleValue());
        else if (args[i] == "--full")
            seconds = 30.0;
    }

    return runParent (samples, seconds);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
