#include <audio/VexamondProductDescription.h>
#include <support/PinnedUserDataFolder.h>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdio>

int main (int argc, char** argv)
{
    // Before anything can make GLib read the real user's folders.
    if (! ovftest::PinnedUserDataFolder::pin())
    {
        std::fprintf (stderr, "Could not give GLib a temporary home folder; no test runs.\n");
        return 1;
    }

    // The product the tests' framework code works for, as its processor would
    // register it, for the tests that run before any processor exists.
    ovf::registerProduct (getVexamondDescription());

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    ovftest::PinnedUserDataFolder::release();
    return result;
}
