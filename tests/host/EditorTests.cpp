#include "HostEditorWindow.h"
#include "HostTest.h"

#include <utility>

namespace
{
class Editor : public HostTest
{
};

/** What the plug-in reported into its error log while the object lived;
    empty when the log is not kept (outside ctest). */
class ReportsSince
{
public:
    juce::String read() const
    {
        if (! log.existsAsFile())
            return {};

        juce::FileInputStream stream (log);
        stream.setPosition (start);
        return stream.readEntireStreamAsString();
    }

private:
    juce::File log =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("orvane_plugin.log");
    juce::int64 start = log.getSize();
};

TEST_P (Editor, OpensAtItsDesignSizeAndClosesCleanly)
{
    ASSERT_TRUE (plugin->prepare());
    const ReportsSince reports;

    // Twice: the second editor must not trip over what the first left behind.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        HostEditorWindow window (plugin->get());
        auto* editor = window.getEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (plugin->get().getActiveEditor(), editor);
        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (editor->getWidth(), 285);
        EXPECT_EQ (editor->getHeight(), 522);
    }

    EXPECT_EQ (plugin->get().getActiveEditor(), nullptr);

    // Every widget of the definition was built: an unknown type or a failed
    // resource would have been reported.
    const auto reported = reports.read();
    EXPECT_FALSE (reported.contains (" - ERROR - ") || reported.contains (" - SERIOUS")) << reported;

    // Still processing after the editor has gone.
    const auto out = plugin->run (1.0f, 0.0f);
    EXPECT_NEAR (out.left, 0.99977f, 1.0e-4f);
}

TEST_P (Editor, OpensInsideTheHostsWindowEveryTime)
{
    ASSERT_TRUE (plugin->prepare());

    for (int round = 0; round < 16; ++round)
    {
        SCOPED_TRACE (round);
        HostEditorWindow window (plugin->get(), juce::Point<int> (100, 100));
        const auto editorBounds = window.getEditorBoundsInWindow();
        const auto embedded = window.getEmbeddedWindowBounds();
        EXPECT_FALSE (embedded.empty());

        for (const auto& bounds : embedded)
            EXPECT_TRUE (editorBounds.contains (bounds))
                << bounds.toString() << " outside the editor at " << editorBounds.toString();
    }
}

/** Areas of the editor at its design size (285 x 522). */
const juce::Rectangle<int> goniometerArea (50, 126, 185, 100);
const juce::Rectangle<int> widthKnobArea (97, 371, 90, 90);

juce::Rectangle<int> scaledToEditor (juce::Rectangle<int> area, const juce::Component& editor)
{
    return (area.toFloat() * ((float) editor.getWidth() / 285.0f)).getSmallestIntegerContainer();
}

/** Plays full-scale noise through the plug-in, a block at a time, while the
    host's message loop runs beside it, until more than a few pixels of the
    area have changed; fails the test when they do not. */
bool changesWhileNoisePlays (HostedPlugin& plugin, const HostEditorWindow& window, juce::Rectangle<int> area,
                             const char* what)
{
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, HostedPlugin::blockSize);

    return window.waitUntilDrawingChanges (
        area, 20,
        [&]
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < HostedPlugin::blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            plugin.process (buffer);
        },
        what);
}

TEST_P (Editor, ClosingOneOfTwoEditorsLeavesTheOtherLive)
{
    // Two instances in one process, each with its editor open, as a host
    // shows them (JUCE's VST3 host gives both editors one run loop).
    HostedPlugin secondPlugin (GetParam());
    ASSERT_TRUE (secondPlugin.isLoaded()) << secondPlugin.getLoadError();
    ASSERT_TRUE (plugin->prepare());
    ASSERT_TRUE (secondPlugin.prepare());

    auto first = std::make_unique<HostEditorWindow> (plugin->get(), juce::Point<int> (0, 0));
    HostEditorWindow second (secondPlugin.get(), juce::Point<int> (400, 0));
    ASSERT_NE (first->getEditor(), nullptr);
    ASSERT_NE (second.getEditor(), nullptr);

    const auto goniometer = scaledToEditor (goniometerArea, *second.getEditor());
    const auto knob = scaledToEditor (widthKnobArea, *second.getEditor());
    EXPECT_TRUE (changesWhileNoisePlays (secondPlugin, second, goniometer,
                                         "the goniometer to move with both editors open"));

    first.reset();

    EXPECT_TRUE (changesWhileNoisePlays (secondPlugin, second, goniometer,
                                         "the goniometer to move after the other editor closed"));

    bool moved = false;
    const auto hostMovesTheWidth = [&]
    {
        if (std::exchange (moved, true))
            return;

        secondPlugin.setParameter (0, 1.0f);
        secondPlugin.run (0.0f, 0.0f, HostedPlugin::blockSize);
    };
    EXPECT_TRUE (
        second.waitUntilDrawingChanges (knob, 20, hostMovesTheWidth, "the WIDTH knob to follow the host"));
}

INSTANTIATE_HOST_TEST (Editor);
} // namespace
