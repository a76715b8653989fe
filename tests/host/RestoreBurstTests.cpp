// Project loading, undo and preset browsing restore a state while audio runs:
// a restore before every block, two states taking turns, the message loop
// given a moment now and then; the blocks come from the host's thread
// between the restores, or from an audio thread of their own that plays on
// meanwhile. Whatever order the plug-in's own message thread, the host's
// calls and the host's parameter caches meet in, the last restore is what
// the plug-in holds, saves, reports and plays.
//
// VEXAMOND_RESTORE_BURSTS sets the number of bursts per format and player.

#include "HostTest.h"
#include "PluginChunk.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
struct RestoredState
{
    float width, rotation, pan;
    int routingMode;
    bool leftInverted;
};

// Every parameter and the routing differ between the two.
constexpr RestoredState stateA {2.5f, -0.4f, 0.3f, 2, true}; // SWAP, left polarity inverted
constexpr RestoredState stateB {0.5f, 0.5f, -0.5f, 0, false};

constexpr int blocksPerBurst = 3000;
constexpr int blocksBetweenPumps = 50;

int numBursts()
{
    const char* requested = std::getenv ("VEXAMOND_RESTORE_BURSTS");
    return requested != nullptr && std::atoi (requested) > 0 ? std::atoi (requested) : 6;
}

float normalised (int index, float value)
{
    return index == 0 ? value / 3.0f : (value + 1.0f) * 0.5f;
}

/** A host's audio thread: plays blocks one after another until it is stopped. */
class AudioThread
{
public:
    explicit AudioThread (HostedPlugin& plugin)
        : thread (
              [this, &plugin]
              {
                  while (! stopping.load())
                      plugin.processBlock (0.8f, -0.3f);
              })
    {
    }

    ~AudioThread()
    {
        stopping = true;
        thread.join();
    }

private:
    std::atomic<bool> stopping {false};
    std::thread thread;
};

class RestoreBurst : public PreparedHostTest
{
protected:
    juce::MemoryBlock chunkOf (const RestoredState& state) const
    {
        return PluginChunk::edit (defaultChunk,
                                  [&state] (juce::XmlElement& current)
                                  {
                                      const float values[] = {state.width, state.rotation, state.pan};

                                      for (int index = 0; index < 3; ++index)
                                          PluginChunk::getParameterValue (current, index)
                                              .setAttribute ("value", (double) values[index]);

                                      auto& routing = PluginChunk::getInputRouting (current);
                                      routing.setAttribute ("channel_input_routing", state.routingMode);
                                      routing.setAttribute ("channel_l_phase", state.leftInverted ? 1 : 0);
                                  });
    }

    /** The state as the host keeps it in a session, made by the plug-in itself. */
    static juce::MemoryBlock sessionOf (HostedPlugin& host, const juce::MemoryBlock& chunk)
    {
        host.setPluginChunk (chunk);
        return host.getHostState();
    }

    /** What the plug-in holds, saves and reports, against the state; empty when they agree. */
    static juce::String differences (HostedPlugin& host, const RestoredState& state)
    {
        juce::StringArray found;
        const float values[] = {state.width, state.rotation, state.pan};
        auto xml = PluginChunk::parse (host.getPluginChunk());

        if (xml == nullptr)
            return "no chunk";

        for (int index = 0; index < 3; ++index)
        {
            const auto saved =
                PluginChunk::getParameterValue (*xml, index).getDoubleAttribute ("value", -99.0);
            const auto reported = host.getParameter (index).getValue();

            if (std::abs (saved - (double) values[index]) > 1.0e-6)
                found.add ("saved parameter " + juce::String (index) + " " + juce::String (saved));

            if (std::abs (reported - normalised (index, values[index])) > 1.0e-6f)
                found.add ("host parameter " + juce::String (index) + " " + juce::String (reported));
        }

        const auto& routing = PluginChunk::getInputRouting (*xml);

        if (routing.getIntAttribute ("channel_input_routing", -1) != state.routingMode)
            found.add ("routing " + routing.getStringAttribute ("channel_input_routing"));

        if (routing.getBoolAttribute ("channel_l_phase") != state.leftInverted)
            found.add ("left polarity " + routing.getStringAttribute ("channel_l_phase"));

        return found.joinIntoString (", ");
    }
};

TEST_P (RestoreBurst, TheLastOfRestoresBetweenBlocksWinsWhole)
{
    const auto sessionA = sessionOf (*plugin, chunkOf (stateA));
    const auto sessionB = sessionOf (*plugin, chunkOf (stateB));

    // What B alone plays, in an instance of its own.
    HostedPlugin reference (GetParam());
    ASSERT_TRUE (reference.prepare());
    reference.setHostState (sessionB);
    HostedPlugin::giveRestoreTimeToApply();
    const auto expected = reference.run (0.8f, -0.3f);
    ASSERT_EQ (differences (reference, stateB), "");

    const int bursts = numBursts();
    int failed = 0;

    for (int burst = 0; burst < 2 * bursts; ++burst)
    {
        // Every other burst plays from an audio thread of its own.
        const bool onAudioThread = burst % 2 == 1;
        std::unique_ptr<AudioThread> player;

        if (onAudioThread)
            player = std::make_unique<AudioThread> (*plugin);

        for (int block = 0; block < blocksPerBurst; ++block)
        {
            plugin->setHostState (block % 2 == 0 ? sessionA : sessionB);

            if (! onAudioThread)
                plugin->processBlock (0.8f, -0.3f);

            if (block % blocksBetweenPumps == blocksBetweenPumps - 1)
                HostedPlugin::idle (1);
        }

        // The plug-in's message thread catches up, with blocks that carry
        // what the host's parameter caches hold back to the plug-in.
        juce::String found;
        HostedPlugin::pumpUntil (
            [&]
            {
                if (! onAudioThread)
                    plugin->processBlock (0.8f, -0.3f);

                return (found = differences (*plugin, stateB)).isEmpty();
            },
            "the host to see the last restore");

        player.reset();

        // The sound once the last restore is applied (the routing reaches the
        // audio side only then), and nothing that the blocks bring back.
        const auto plays = [&expected] (HostedPlugin::Frame frame)
        {
            return std::abs (frame.left - expected.left) <= 1.0e-4f &&
                   std::abs (frame.right - expected.right) <= 1.0e-4f;
        };
        HostedPlugin::Frame played {};
        HostedPlugin::pumpUntil ([&] { return plays (played = plugin->run (0.8f, -0.3f)); },
                                 "the last restore to play");

        // The plug-in's own 50 ms timer passes host values to its store, and
        // nothing the host sees marks a pass: two of them.
        HostedPlugin::idle (100);

        if (const auto later = differences (*plugin, stateB); later.isNotEmpty())
            found << (found.isEmpty() ? "" : "; ") << "after playing: " << later;

        if (! plays (played))
            found << (found.isEmpty() ? "" : "; ") << "plays " << played.left << ", " << played.right
                  << " instead of " << expected.left << ", " << expected.right;

        if (found.isNotEmpty())
        {
            ++failed;
            ADD_FAILURE() << "burst " << burst << (onAudioThread ? " (audio thread)" : "") << ": " << found;
        }
    }

    EXPECT_EQ (failed, 0) << "of " << 2 * bursts << " bursts";
}

INSTANTIATE_HOST_TEST (RestoreBurst);
} // namespace
