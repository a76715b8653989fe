#include <support/PinnedUserDataFolder.h>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>

int main (int argc, char** argv)
{
    // Before anything can make GLib read the real user's folders.
    if (! PinnedUserDataFolder::pin())
    {
        std::fprintf (stderr, "Could not give GLib a temporary home folder; no test runs.\n");
        return 1;
    }

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    PinnedUserDataFolder::release();
    return result;
}
