#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// After JUCE and GoogleTest: Xlib defines macros (None, Bool, Status) that clash with them.
#include <X11/Xlib.h>

namespace
{
// JUCE installs its forgiving X error handler only inside a JUCEApplication.
// Without one, Xlib's default handler ends the process at the first error
// that Xvfb reports (for instance when an embedded plug-in window goes away).
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // The plug-ins' own JUCE copies talk to X from their message threads.
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    juce::ScopedJuceInitialiser_GUI juce;

    // The plug-ins write their error reports only into a log file that already
    // exists. Under ctest the home is a folder of the tests' own (the factory
    // folder is set only there), so the editor test can read what was reported.
    if (const char* factory = std::getenv ("VEXAMOND_FACTORY_DIR"); factory != nullptr && *factory != 0)
        juce::File::getSpecialLocation (juce::File::userHomeDirectory)
            .getChildFile ("orvane_plugin.log")
            .create();

    return RUN_ALL_TESTS();
}
