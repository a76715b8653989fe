// The editor's first paint, as a user waits for it: in a fresh process, the
// first editor of the first instance, beside a second editor of a second
// instance in the same process (one fresh process per sample). The processor
// is linked in directly; what loading and constructing cost through a host,
// and what an open editor costs while audio plays, bench/HostBenchmark.cpp
// measures beside the plain gain plug-in.
// Needs an X display (scripts/bench.sh runs it under Xvfb).

#include "BenchSupport.h"

#include <audio/VexamondAudioProcessor.h>

#include <chrono>
#include <cstdio>
#include <functional>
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

int childFirstEditors()
{
    auto first = std::make_unique<VexamondAudioProcessor>();
    answerConsent (*first);
    const double paint = openAndPaint (*first);

    auto second = std::make_unique<VexamondAudioProcessor>();
    const double paintAgain = openAndPaint (*second);

    std::printf ("%f %f\n", paint, paintAgain);
    return 0;
}

//==============================================================================
int runParent (int samples)
{
    const bench::OwnProfile profile;

    bench::runSelf ({"--child-first-editors"}); // writes the settings file, warms the disk cache

    std::vector<double> paint, paintAgain;

    for (int i = 0; i < samples; ++i)
    {
        const auto values = bench::runSelf ({"--child-first-editors"});

        if (values.size() == 2)
        {
            paint.push_back (values[0]);
            paintAgain.push_back (values[1]);
        }
    }

    std::printf (
        "The editor's first paint in a fresh process, processor linked in (median of %d processes)\n",
        (int) paint.size());
    std::printf ("  first editor %8.2f ms   (second editor %8.2f ms; target < 150 ms)\n", median (paint),
                 median (paintAgain));
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    bench::prepareXlib();
    juce::ScopedJuceInitialiser_GUI juce;

    if (args[0] == "--child-first-editors")
        return childFirstEditors();

    int samples = 9;

    for (int i = 0; i < args.size(); ++i)
        if (args[i] == "--samples")
            samples = juce::jmax (1, args[++i].getIntValue());

    return runParent (samples);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
