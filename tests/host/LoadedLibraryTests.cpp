#include "HostEditorWindow.h"
#include "HostTest.h"

namespace
{
class LoadedLibraries : public HostTest
{
protected:
    /** Whether a library whose file name starts so is mapped into this process. */
    static bool isLoaded (const juce::String& libraryName)
    {
        juce::StringArray maps;
        juce::File ("/proc/self/maps").readLines (maps);

        for (auto& line : maps)
            if (line.fromLastOccurrenceOf ("/", false, false).startsWith (libraryName))
                return true;

        return false;
    }
};

// The desktop's trash is the plug-in's only use of GLib. Linked in, GLib and
// GIO came into every host process that loaded the plug-in, with their own
// libraries, settings and message catalogues: now they come with the first
// move to the trash and not before.
TEST_P (LoadedLibraries, GLibStaysOutOfAHostThatNeverTrashesAnything)
{
    ASSERT_FALSE (isLoaded ("libglib-2.0")) << "the test host itself loads GLib: this test cannot tell";

    ASSERT_TRUE (plugin->prepare());
    plugin->processBlock (0.5f, -0.5f);

    {
        HostEditorWindow window (plugin->get());
        ASSERT_NE (window.getEditor(), nullptr);
        HostedPlugin::pump (200);
    }

    EXPECT_FALSE (isLoaded ("libgio-2.0"));
    EXPECT_FALSE (isLoaded ("libglib-2.0"));
    EXPECT_FALSE (isLoaded ("libgobject-2.0"));
}

INSTANTIATE_HOST_TEST (LoadedLibraries);
} // namespace
