#include "HostEditorWindow.h"
#include "HostTest.h"

#include <cstdlib>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
/** Runs in a process of its own (ctest's host_fonts_* entries), where the
    plug-in's JUCE has not yet looked for system fonts. */
class SystemFonts : public ::testing::TestWithParam<PluginFormatKind>
{
};

/** Counts every opening of the folder or of a file in it. */
class OpenWatch
{
public:
    explicit OpenWatch (const char* folder) : fd (inotify_init1 (IN_NONBLOCK))
    {
        inotify_add_watch (fd, folder, IN_OPEN);
    }

    ~OpenWatch() { close (fd); }

    int countOpens() const
    {
        int opens = 0;
        alignas (inotify_event) char buffer[4096];

        for (ssize_t length; (length = read (fd, buffer, sizeof (buffer))) > 0;)
            for (char* p = buffer; p < buffer + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (p);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                p += sizeof (inotify_event) + event->len;
            }

        return opens;
    }

private:
    int fd;
};

// Building JUCE's list of system fonts opens every font file on the machine;
// a host waits for that when it creates the first instance. Every face the
// plug-in draws is embedded, so nothing may ask for that list: here the list
// would come from a folder of its own, and nothing may open it.
TEST_P (SystemFonts, FirstInstanceAndItsEditorOpenNoSystemFontFile)
{
    const char* trap = std::getenv ("VEXAMOND_FONT_TRAP");

    if (trap == nullptr || *trap == 0)
        GTEST_SKIP() << "runs in a process of its own, with VEXAMOND_FONT_TRAP set";

    // The host's own JUCE lists the real system fonts before the trap is laid.
    juce::Font::findAllTypefaceNames();
    setenv ("JUCE_FONT_PATH", trap, 1);
    const OpenWatch watch (trap);

    {
        HostedPlugin plugin (GetParam());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getLoadError();
        ASSERT_TRUE (plugin.prepare());
        HostEditorWindow window (plugin.get());
        ASSERT_NE (window.getEditor(), nullptr);

        // Drawn again with the values of what plays, and their texts.
        EXPECT_TRUE (window.waitUntilDrawingChanges (
            window.getEditor()->getLocalBounds(), 0, [&] { plugin.processBlock (0.5f, -0.5f); },
            "the editor to draw what plays"));
    }

    EXPECT_EQ (watch.countOpens(), 0);
    unsetenv ("JUCE_FONT_PATH");
}

INSTANTIATE_TEST_SUITE_P (Formats, SystemFonts,
                          ::testing::Values (PluginFormatKind::vst3, PluginFormatKind::vst2), FormatName());
} // namespace
