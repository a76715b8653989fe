#include <support/RealtimeGuard.h>

#include <audio/VexamondAudioProcessor.h>
#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/CriticalThreadBindingHub.h>
#include <ovf_plugin/store/CriticalThreadValueTree.h>
#include <ovf_plugin/store/StorePathBinding.h>
#include <ovf_plugin/store/StoreValue.h>
#include <ovf_plugin/store/StoreWatcherBinding.h>

#include <gtest/gtest.h>

using ovftest::RealtimeGuard;

using namespace ovf;

namespace
{
juce::ValueTree makeCurrent (const juce::var& fx, bool withOther = true)
{
    juce::ValueTree current ("current");

    if (! withOther)
        return current;

    juce::ValueTree other ("other");
    other.setProperty ("fx", fx, nullptr);
    other.setProperty ("mode", 1, nullptr);
    juce::ValueTree routing ("input_routing");
    routing.setProperty ("enabled", true, nullptr);
    other.appendChild (routing, nullptr);
    current.appendChild (other, nullptr);
    return current;
}

/** What the audio thread owns: a root with one "current" copy, swapped whole
    by appending the new copy and removing the old one, as snapshots are. */
struct Mirror
{
    juce::ValueTree root {"critical_thread_tree"};
    std::shared_ptr<CriticalThreadBindingHub> hub = CriticalThreadBindingHub::create (root);

    StorePath path (const char* relative) const
    {
        return StorePath (root, "/current").getChildPath (relative);
    }
    juce::ValueTree current() const { return root.getChildWithName ("current"); }

    void applySnapshot (const juce::ValueTree& copy)
    {
        const auto previous = current();
        root.appendChild (copy, nullptr);
        root.removeChild (previous, nullptr);
    }
};
} // namespace

TEST (CriticalThreadBindings, ValuesFollowSnapshotsAndPropertyChanges)
{
    Mirror mirror;
    const StoreValue<int> fx (mirror.path ("/other[fx]"));
    const StoreValue<bool> enabled (mirror.path ("/other/input_routing[enabled]"));

    EXPECT_TRUE (fx.getFixation().isServedByCriticalThreadHub());
    EXPECT_EQ (mirror.hub->getNumBindings(), 2);

    // Made before the first snapshot, the bindings hold a provisional node.
    EXPECT_TRUE (mirror.current().getChildWithName ("other").hasProperty ("fx"));
    EXPECT_EQ (fx, 0);
    EXPECT_FALSE (enabled);

    mirror.applySnapshot (makeCurrent (4));
    EXPECT_EQ (fx, 4);
    EXPECT_TRUE (enabled);
    EXPECT_EQ (mirror.root.getNumChildren(), 1);

    auto other = mirror.current().getChildWithName ("other");
    other.setProperty ("fx", 6, nullptr);
    EXPECT_EQ (fx, 6);
    other.getChildWithName ("input_routing").setProperty ("fx", 9, nullptr);
    EXPECT_EQ (fx, 6);

    // A snapshot without the node: the audio side creates nothing and reads 0...
    const auto bare = makeCurrent ({}, false);
    mirror.applySnapshot (bare);
    EXPECT_EQ (fx, 0);
    EXPECT_FALSE (fx.getFixation().isBound());
    EXPECT_EQ (bare.getNumChildren(), 0);

    // ...until a later snapshot has it again.
    mirror.applySnapshot (makeCurrent (2));
    EXPECT_EQ (fx, 2);
    EXPECT_TRUE (enabled);
}

TEST (CriticalThreadBindings, EveryBindingKindIsServed)
{
    Mirror mirror;
    mirror.applySnapshot (makeCurrent (1));

    juce::Array<juce::var> handled;
    int watched = 0;
    const StorePathBinding binding (mirror.path ("/other[fx]"),
                                    [&] (const juce::var& v) { handled.add (v); });
    const StoreWatcherBinding watcher (mirror.path (""), [&] { ++watched; });

    auto other = mirror.current().getChildWithName ("other");
    other.setProperty ("fx", 5, nullptr);
    other.setProperty ("mode", 2, nullptr);
    other.appendChild (juce::ValueTree ("extra"), nullptr);
    other.removeChild (1, nullptr);
    mirror.applySnapshot (makeCurrent (8));

    EXPECT_EQ (handled, juce::Array<juce::var> ({5, 8}));
    EXPECT_EQ (watched, 5); // two properties, added, removed, re-resolved
}

TEST (CriticalThreadBindings, NeverHoldBackTheirEvents)
{
    // A store swap on the message thread closes the module's flag; the audio
    // thread's bindings must go on as if nothing happened.
    juce::ValueTree store ("store");
    store.appendChild (makeCurrent (1), nullptr);

    Mirror mirror;
    mirror.applySnapshot (makeCurrent (1));
    const StoreValue<int> fx (mirror.path ("/other[fx]"));
    int seenDuringSwap = -1;

    applyStoreChange (store.getChildWithName ("current"), makeCurrent (2),
                      [&]
                      {
                          mirror.current().getChildWithName ("other").setProperty ("fx", 7, nullptr);
                          seenDuringSwap = fx;
                          mirror.applySnapshot (makeCurrent (3));
                      });

    EXPECT_EQ (seenDuringSwap, 7);
    EXPECT_EQ (fx, 3);
}

TEST (CriticalThreadBindings, DispatchAllocatesNothing)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    const char* paths[] = {"/other[fx]", "/other[mode]", "/other/input_routing[enabled]", "/other[missing]"};

    Mirror mirror;

    // Other children keep the root's own child array from resizing when the
    // copy is swapped, which would be ValueTree's allocation, not the bindings'.
    for (int i = 0; i < 8; ++i)
        mirror.root.appendChild (juce::ValueTree ("pad"), nullptr);

    std::vector<std::unique_ptr<StoreValue<int>>> values;

    for (int i = 0; i < 12; ++i)
        values.push_back (std::make_unique<StoreValue<int>> (mirror.path (paths[i % 4])));

    mirror.applySnapshot (makeCurrent (1));
    const auto next = makeCurrent (2);
    auto other = mirror.current().getChildWithName ("other");

    {
        RealtimeGuard counter;
        other.setProperty ("fx", 10, nullptr);
        other.setProperty ("mode", 11, nullptr);
        other.getChildWithName ("input_routing").setProperty ("enabled", false, nullptr);
        mirror.applySnapshot (next);
        next.getChildWithName ("other").setProperty ("fx", 12, nullptr);
        EXPECT_EQ (counter.getAllocations(), 0);
    }

    EXPECT_EQ (*values[0], 12);
    EXPECT_EQ (*values[1], 1);
    EXPECT_EQ (*values[2], 1);

    // The control: listening bindings, each with its own handle on one node,
    // make ValueTree copy its list of handles on every change.
    juce::ValueTree plain ("root");
    plain.appendChild (makeCurrent (1), nullptr);
    std::vector<std::unique_ptr<StoreValue<int>>> listening;

    for (int i = 0; i < 12; ++i)
        listening.push_back (std::make_unique<StoreValue<int>> (StorePath (plain, "/current/other[fx]")));

    RealtimeGuard counter;
    plain.getChild (0).getChild (0).setProperty ("fx", 3, nullptr);
    EXPECT_GT (counter.getAllocations(), 0);
}

TEST (CriticalThreadBindings, TheMirrorServesBindingsMadeOnIt)
{
    juce::ValueTree store ("store");
    store.appendChild (makeCurrent (4), nullptr);
    MessageFifo toAudioThread (4096);
    CriticalThreadValueTree mirror (StorePath (store, "/current"), toAudioThread);

    const StoreValue<int> fx (StorePath (mirror.getMirrorRoot(), "/current").getChildPath ("/other[fx]"));
    EXPECT_TRUE (fx.getFixation().isServedByCriticalThreadHub());
    EXPECT_EQ (fx, 0);

    toAudioThread.processAll(); // the start of the next audio block
    EXPECT_EQ (fx, 4);
}

TEST (CriticalThreadBindings, TheEnginesBindingsAreServedByTheMirrorsHub)
{
    VexamondAudioProcessor processor;
    auto hub =
        CriticalThreadBindingHub::findFor (processor.getStore().getAudioThreadMirror().getMirrorRoot());

    ASSERT_NE (hub, nullptr);
    EXPECT_EQ (hub->getNumBindings(), 12);
    EXPECT_EQ (CriticalThreadBindingHub::findFor (processor.getStore().getRoot()), nullptr);
}
