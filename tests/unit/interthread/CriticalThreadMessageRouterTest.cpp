/*
 * Two threads exchange messages here through a pair of byte queues, one for each direction. An
 * audio-side post is stored in the queue towards the message thread and runs the router's handlers
 * when that queue is processed. A dispatch on the router runs ordinary handlers at once and queues
 * one item for each audio handler of that id. Both tests join the audio thread before reading what
 * it wrote, so plain vectors and counters need no lock.
 */
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/interthread/CriticalThreadMessageRouter.h>
#include <ovf_plugin/interthread/PluginJobQueues.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{

using ovf::Msg;

struct AudioHandler : ovf::CriticalThreadMessageHandler
{
    void handleCriticalMessage (const Msg& message) override { received.push_back (message.payload); }
    std::vector<juce::var> received;
};

struct CrossThreadFixture : ::testing::Test
{
    ovf::MessageRouter router;
    MessageFifo toAudioThread {ovf::PluginJobQueues::fifoSize};
    MessageFifo toMessageThread {ovf::PluginJobQueues::fifoSize};
    // Declared last so that it is destroyed first, while the router it unsubscribes from and both
    // queues still exist.
    std::unique_ptr<ovf::CriticalThreadMessageRouter> critical =
        std::make_unique<ovf::CriticalThreadMessageRouter> (router, toAudioThread, toMessageThread);
};

TEST_F (CrossThreadFixture, AudioThreadPostsReachMessageThreadHandlersOnlyWhenDrained)
{
    std::vector<double> phases;
    ovf::AutoMessageHandler<ovf::MessageRouter> lfoPanel (router);
    lfoPanel.addHandlerForId (ovf::lfoPositionMessageId,
                              [&] (const Msg& m) { phases.push_back (m.payload); });

    const int capacity = (toMessageThread.getSize() - 1) / (int) sizeof (ovf::MessageItem);
    int accepted = 0;

    std::thread audio (
        [&]
        {
            // Runs capacity + 1 times. With room for 341 items, blocks 0 to 340 are accepted and
            // block 341 is refused, so the last phase delivered is 0.34.
            for (int block = 0; block <= capacity; ++block)
                accepted +=
                    critical->postFromAudioThread (Msg {ovf::lfoPositionMessageId, block / 1000.0}) ? 1 : 0;
        });
    audio.join();

    EXPECT_EQ (accepted, capacity); // the one past a full queue is dropped
    EXPECT_TRUE (phases.empty());

    EXPECT_TRUE (toMessageThread.processAll());
    ASSERT_EQ ((int) phases.size(), capacity);
    EXPECT_EQ (phases.front(), 0.0);
    EXPECT_EQ (phases.back(), (capacity - 1) / 1000.0);

    // The queue is empty again at this point, so the refusal below can come from the closed state
    // alone.
    toMessageThread.setAccepting (false);
    EXPECT_FALSE (critical->postFromAudioThread (Msg {ovf::lfoPositionMessageId, 1.0}));
}

TEST_F (CrossThreadFixture, MessagesForAudioHandlersWaitInTheAudioQueueUntilTheNextBlock)
{
    AudioHandler first, second;
    const int id = router.getMessageId ("notify/modchan");
    critical->addAudioHandler (id, &first);
    critical->addAudioHandler (id, &second);

    std::vector<juce::String> onMessageThread;
    ovf::AutoMessageHandler<ovf::MessageRouter> widget (router);
    widget.addHandler ("notify/modchan", [&] (const Msg& m) { onMessageThread.push_back (m.payload); });

    router.dispatch ("notify/modchan", "lfo");
    router.dispatch ("notify/play_tour", "not for the audio side");
    EXPECT_EQ (onMessageThread, std::vector<juce::String> {"lfo"});
    EXPECT_TRUE (first.received.empty());
    // One item per audio handler: the two subscribed to this id give two, and the tour message,
    // which neither listens for, adds none.
    EXPECT_EQ (toAudioThread.getReadyBytes(), 2 * (int) sizeof (ovf::MessageItem));

    std::thread audio ([&] { toAudioThread.processAll(); });
    audio.join();

    ASSERT_EQ (first.received.size(), 1u);
    ASSERT_EQ (second.received.size(), 1u);
    EXPECT_EQ (first.received[0].toString(), "lfo");
    EXPECT_EQ (second.received[0].toString(), "lfo");

    toAudioThread.setAccepting (false); // teardown: copies are dropped, not queued
    router.dispatch ("notify/modchan", "late");
    EXPECT_FALSE (toAudioThread.processAll());

    const auto* criticalHandler = critical.get();
    EXPECT_TRUE (router.isSubscribed (id, criticalHandler));
    critical.reset();
    EXPECT_FALSE (router.isSubscribed (id, criticalHandler));
    router.dispatch ("notify/modchan", "after teardown");
    // The three are "lfo", "late" and "after teardown": neither closing the audio queue nor
    // destroying the critical router stops delivery on the message thread.
    EXPECT_EQ (onMessageThread.size(), 3u);
}

} // namespace
