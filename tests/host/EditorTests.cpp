#include "HostEditorWindow.h"
#include "HostTest.h"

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

INSTANTIATE_HOST_TEST (Editor);
} // namespace
