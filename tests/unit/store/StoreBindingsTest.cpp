/*
 * Exercises the bindings that tie values and callbacks to places in a juce::ValueTree, together
 * with the swap that replaces the current subtree beneath them. A binding attaches to the node its
 * path names, creating it where that is possible, and moves to the new node when the old one is
 * replaced. Events raised during a swap are held in queues and replayed once it is over, which is
 * why many tests make their changes inside the function handed to the swap. The fixture watches
 * over the shared flag, because its state outlives a single test.
 */
#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/StorePathBinding.h>
#include <ovf_plugin/store/StoreValue.h>
#include <ovf_plugin/store/StoreWatcherBinding.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
// Builds a detached state that can serve as the initial one or as a replacement. A void argument
// leaves the property out altogether, which differs from a property that is present but void.
juce::ValueTree makeCurrent (const juce::var& fx)
{
    juce::ValueTree current ("current");
    juce::ValueTree other ("other");

    if (! fx.isVoid())
        other.setProperty ("fx", fx, nullptr);

    juce::ValueTree routing ("input_routing");
    routing.setProperty ("enabled", true, nullptr);
    other.appendChild (routing, nullptr);
    current.appendChild (other, nullptr);
    return current;
}

// A small store with the two branches the tests need. The accessors look their node up on each
// call, so after a swap they return the new node, while a handle taken earlier still refers to the
// old one.
struct Store
{
    juce::ValueTree root {"store"};

    explicit Store (const juce::var& fx = 3)
    {
        root.appendChild (makeCurrent (fx), nullptr);
        root.appendChild (juce::ValueTree ("config"), nullptr);
    }

    juce::ValueTree current() const { return root.getChildWithName ("current"); }
    juce::ValueTree other() const { return current().getChildWithName ("other"); }
    juce::ValueTree config() const { return root.getChildWithName ("config"); }
    StorePath path (const char* text) const { return StorePath (root, text); }

    // The optional function runs as part of the swap, and changes it makes are reported only
    // afterwards. The result is false when the swap is refused.
    bool replaceCurrent (const juce::ValueTree& next, std::function<void()> function = {})
    {
        return applyStoreChange (current(), next, std::move (function));
    }
};

class StoreBindings : public ::testing::Test
{
protected:
    // With the flag closed from the start, events would be held back and the expectations would
    // fail for the wrong reason.
    void SetUp() override { ASSERT_TRUE (ActionsQueue::getSharedFlag().open); }

    // A failing test must not leave the module's flag closed for the next one.
    void TearDown() override { ActionsQueue::getSharedFlag().open = true; }
};
} // namespace

TEST_F (StoreBindings, AStoreValueCreatesItsPlaceAndReadsFalseThere)
{
    juce::ValueTree root ("store");
    root.appendChild (juce::ValueTree ("current"), nullptr);

    const StoreValue<bool> enabled (
        StorePath (root, "/current/").getChildPath ("/other/input_routing[enabled]"));

    const auto routing =
        root.getChildWithName ("current").getChildWithName ("other").getChildWithName ("input_routing");
    ASSERT_TRUE (routing.isValid());
    EXPECT_TRUE (routing.hasProperty ("enabled"));
    // The property is created void, not with a default, and false is merely what a void value
    // converts to.
    EXPECT_TRUE (routing["enabled"].isVoid());
    EXPECT_FALSE (enabled);
    EXPECT_TRUE (enabled.getFixation().isBound());
}

TEST_F (StoreBindings, AStoreValueFollowsItsPropertyThroughReplacements)
{
    Store store;
    const StoreValue<int> fx (store.path ("/current/other[fx]"));
    EXPECT_EQ (fx, 3);

    store.other().setProperty ("fx", 5, nullptr);
    EXPECT_EQ (fx, 5);

    // Keeps the old node alive past the swap, so that a late change to it can show whether the
    // value still listens there.
    auto oldOther = store.other();
    ASSERT_TRUE (store.replaceCurrent (makeCurrent (9)));
    EXPECT_EQ (fx, 9);
    // Following the new value is not enough: the binding must also sit on the node that is now in
    // the store.
    EXPECT_EQ (fx.getFixation().getNode(), store.other());

    oldOther.setProperty ("fx", 1, nullptr); // no longer listened to
    EXPECT_EQ (fx, 9);

    // A new state without the setting: the binding creates it, void, and reads 0.
    ASSERT_TRUE (store.replaceCurrent (makeCurrent ({})));
    EXPECT_EQ (fx, 0);
    EXPECT_TRUE (store.other().hasProperty ("fx"));

    // Outside a swap a removed node is re-created at once.
    store.current().removeChild (store.other(), nullptr);
    EXPECT_TRUE (store.other().isValid());
    EXPECT_EQ (fx.getFixation().getNode(), store.other());
}

TEST_F (StoreBindings, APathBindingReportsChangesAndReplacementsButNotConstruction)
{
    // The store starts with 3 and the handler is not called for it, so each recorded call stems
    // from a later change.
    Store store;
    juce::Array<juce::var> calls;
    const StorePathBinding binding (store.path ("/current/other[fx]"),
                                    [&] (const juce::var& v) { calls.add (v); });

    EXPECT_TRUE (calls.isEmpty());

    store.other().setProperty ("fx", 4, nullptr);
    // Another property of the same node must not count. The three expected calls are the write of
    // 4, the swap to 9 and the swap to a state without the setting, reported as void.
    store.other().setProperty ("unrelated", 1, nullptr);
    store.replaceCurrent (makeCurrent (9));
    store.replaceCurrent (makeCurrent ({}));

    ASSERT_EQ (calls.size(), 3);
    EXPECT_EQ (calls[0], juce::var (4));
    EXPECT_EQ (calls[1], juce::var (9));
    EXPECT_TRUE (calls[2].isVoid());
}

TEST_F (StoreBindings, EventsDuringASwapArriveOnceAfterIt)
{
    Store store;
    ValueTreeFixation fixation (store.path ("/current/other[fx]"));
    juce::Array<juce::ValueTree> reported;
    fixation.addPropertyChangedFunction ([&] (juce::ValueTree& tree, const juce::Identifier&)
                                         { reported.add (tree); });

    // Starts at a value no count can have, so a function that never ran is not mistaken for one
    // that saw no reports.
    int reportedDuringSwap = -1;
    const auto next = makeCurrent (3);

    ASSERT_TRUE (store.replaceCurrent (next,
                                       [&]
                                       {
                                           // Next starts with 3, so writing 7 is a real change;
                                           // juce::ValueTree sends nothing when a property is set
                                           // to the value it already has.
                                           next.getChildWithName ("other").setProperty ("fx", 7, nullptr);
                                           reportedDuringSwap = reported.size();
                                       }));

    EXPECT_EQ (reportedDuringSwap, 0);
    ASSERT_EQ (reported.size(), 1);
    // The report must carry the node of the new state, since the write happened there and not in
    // the state that was swapped out.
    EXPECT_EQ (reported[0], next.getChildWithName ("other"));
    EXPECT_TRUE (ActionsQueue::getSharedFlag().open);
}

TEST_F (StoreBindings, OneFixationReplaysItsSlotsInAFixedOrder)
{
    Store store;
    ValueTreeFixation fixation (store.path ("/current/other"));
    juce::StringArray log;
    fixation.addChildAddedFunction ([&] (juce::ValueTree&, juce::ValueTree&) { log.add ("added"); });
    fixation.addChildRemovedFunction ([&] (juce::ValueTree&, juce::ValueTree&) { log.add ("removed"); });
    fixation.addChildOrderChangedFunction ([&] (juce::ValueTree&) { log.add ("order"); });
    fixation.addPropertyChangedFunction ([&] (juce::ValueTree&, const juce::Identifier&)
                                         { log.add ("property"); });
    fixation.addParentChangedFunction ([&] { log.add ("parent"); });

    // The new node starts with input_routing as its single child. Appending gives input_routing,
    // a, b; removing index 0 leaves a, b; moving index 0 to 1 gives b, a; the property is written
    // last. The events thus arise as added, added, removed, order, property, yet the replay goes
    // by kind, with the parent change first and the additions last. Code that reacts to these
    // callbacks must not read the original sequence from them.
    const auto next = makeCurrent (3);
    auto nextOther = next.getChildWithName ("other");

    store.replaceCurrent (next,
                          [&]
                          {
                              nextOther.appendChild (juce::ValueTree ("a"), nullptr);
                              nextOther.appendChild (juce::ValueTree ("b"), nullptr);
                              nextOther.removeChild (0, nullptr);
                              nextOther.moveChild (0, 1, nullptr);
                              nextOther.setProperty ("fx", 8, nullptr);
                          });

    EXPECT_EQ (log.joinIntoString (" "), "parent property order removed added added");
}

TEST_F (StoreBindings, NewerQueuesReplayFirstAndEachQueueInEventOrder)
{
    Store store;
    juce::StringArray log;

    // The name is captured by value because it is a parameter of this lambda and would be gone
    // when the callback runs. The log is captured by reference and is declared before the
    // fixations, so it outlives them.
    auto watch = [&] (const char* name)
    {
        auto fixation = std::make_unique<ValueTreeFixation> (store.path ("/config"));
        fixation->addPropertyChangedFunction (
            [&log, name] (juce::ValueTree&, const juce::Identifier& property)
            { log.add (juce::String (name) + ":" + property.toString()); });
        return fixation;
    };

    const auto older = watch ("older");
    const auto newer = watch ("newer");

    store.replaceCurrent (makeCurrent (3),
                          [&]
                          {
                              // Config lies outside the swapped subtree, yet its events are held
                              // as well, because what counts is that the swap is running and not
                              // where the change happens.
                              store.config().setProperty ("x", 1, nullptr);
                              store.config().setProperty ("y", 2, nullptr);
                          });

    // Each fixation replays its two events together, x before y, instead of taking turns with the
    // other one.
    EXPECT_EQ (log.joinIntoString (" "), "newer:x newer:y older:x older:y");
}

TEST_F (StoreBindings, OnlyTheBoundNodesOwnPropertyReachesValueAndPathBindings)
{
    Store store;
    int handlerCalls = 0;
    const StorePathBinding binding (store.path ("/current/other[fx]"),
                                    [&] (const juce::var&) { ++handlerCalls; });
    const StoreValue<int> value (store.path ("/current/other[fx]"));
    ValueTreeFixation fixation (store.path ("/current/other[fx]"));
    int forwarded = 0;
    // This counts what the fixation passes on before any filtering, in contrast to the two
    // bindings on the same path.
    fixation.addPropertyChangedFunction ([&] (juce::ValueTree&, const juce::Identifier&) { ++forwarded; });

    // A setting of the same name one level down is a different setting.
    store.other().getChildWithName ("input_routing").setProperty ("fx", 7, nullptr);

    // A juce::ValueTree listener also hears changes in the nodes below its own, which is how the
    // write to input_routing arrives here.
    EXPECT_EQ (forwarded, 1); // the fixation passes it on; its users decide
    EXPECT_EQ (handlerCalls, 0);
    EXPECT_EQ (value, 3);
}

TEST_F (StoreBindings, DeletedBindingsDropTheirHeldEvents)
{
    Store store;
    int droppedCalls = 0, selfDeletingCalls = 0, survivorCalls = 0;

    StoreWatcherBinding survivor (store.path ("/config"), [&] { ++survivorCalls; });
    auto dropped = std::make_unique<StorePathBinding> (store.path ("/config[x]"),
                                                       [&] (const juce::var&) { ++droppedCalls; });
    // Declared before it is filled, so that the callback can capture the variable and delete the
    // binding from within its own call.
    std::unique_ptr<StoreWatcherBinding> selfDeleting;
    selfDeleting = std::make_unique<StoreWatcherBinding> (store.path ("/config"),
                                                          [&]
                                                          {
                                                              ++selfDeletingCalls;
                                                              selfDeleting.reset();
                                                          });

    survivorCalls = 0; // the path binding created its property, which the survivor heard

    store.replaceCurrent (makeCurrent (3),
                          [&]
                          {
                              // Three events are held for config: x, y and the added child. The
                              // first binding is deleted afterwards, still inside the swap, so its
                              // queued event must go with it.
                              store.config().setProperty ("x", 1, nullptr);
                              store.config().setProperty ("y", 2, nullptr);
                              store.config().appendChild (juce::ValueTree ("z"), nullptr);
                              dropped.reset();
                          });

    EXPECT_EQ (droppedCalls, 0);
    // The first replayed event deletes the binding, and the two still waiting for it must not be
    // delivered to a deleted object.
    EXPECT_EQ (selfDeletingCalls, 1);
    EXPECT_EQ (selfDeleting, nullptr);
    // The survivor gets all three events even though another binding disappears during the replay.
    EXPECT_EQ (survivorCalls, 3);
}

TEST_F (StoreBindings, ASwapThatWouldLoseTheNodeIsRefused)
{
    Store store;
    const auto current = store.current();
    // A deep copy, because a second handle would change along with the store and the comparison
    // below could never fail.
    const auto before = store.root.createCopy();
    bool called = false;
    auto function = [&] { called = true; };

    // This node has no parent, so there is no place in which a replacement could be put.
    EXPECT_FALSE (applyStoreChange (juce::ValueTree ("current"), makeCurrent (1), function));
    // An invalid replacement would leave the store without a current node.
    EXPECT_FALSE (applyStoreChange (current, juce::ValueTree(), function));
    // Replacing a node by itself would remove the very node that is to be inserted.
    EXPECT_FALSE (applyStoreChange (current, current, function));
    // The replacement is an ancestor of the node it should replace, and putting it there would
    // make the tree contain itself.
    EXPECT_FALSE (applyStoreChange (current, store.root, function));

    // A refused swap must not run the function either, as its changes would otherwise apply to a
    // state that was never installed.
    EXPECT_FALSE (called);
    EXPECT_TRUE (ActionsQueue::getSharedFlag().open);
    EXPECT_TRUE (store.root.isEquivalentTo (before));
    EXPECT_EQ (store.current(), current);
}

TEST_F (StoreBindings, AWatcherHearsEveryHeldEventAfterTheSwap)
{
    Store store;
    int calls = 0, callsDuringSwap = -1;
    StoreWatcherBinding watcher (store.path ("/current"), [&] { ++calls; });

    // Each call builds a fresh state with fx at 3 and enabled at true, so both writes are real
    // changes in the second run too.
    auto swapWithChanges = [&]
    {
        auto next = makeCurrent (3);
        store.replaceCurrent (next,
                              [&]
                              {
                                  next.getChildWithName ("other").setProperty ("fx", 4, nullptr);
                                  next.getChildWithName ("other")
                                      .getChildWithName ("input_routing")
                                      .setProperty ("enabled", false, nullptr);
                                  next.appendChild (juce::ValueTree ("params"), nullptr);
                                  callsDuringSwap = calls;
                              });
    };

    swapWithChanges();
    EXPECT_EQ (callsDuringSwap, 0);
    EXPECT_EQ (calls, 4); // parent changed, two properties, one child added

    calls = 0;
    watcher.setPropertyChangesEnabled (false);
    swapWithChanges();
    // With property changes switched off, the parent change and the added child remain of the four
    // events.
    EXPECT_EQ (calls, 2);
}

TEST_F (StoreBindings, AnUnresolvablePathLeavesTheBindingUnboundUntilTheNodeExists)
{
    Store store;
    // Current has one child, so index 5 is out of range, and an index alone gives no type from
    // which a node could be created.
    const StoreValue<int> beyondTheEnd (store.path ("/current/{5}").getChildPath ("[x]"));
    EXPECT_EQ (beyondTheEnd, 0);
    EXPECT_FALSE (beyondTheEnd.getFixation().isBound());

    // The handle shares its node with the one appended to the store, so children added through it
    // below appear in the store as well.
    juce::ValueTree empty ("empty");
    store.root.appendChild (empty, nullptr);
    ValueTreeFixation fixation (store.path ("/empty/{0}/x[y]"));
    int events = 0;
    fixation.addPropertyChangedFunction ([&] (juce::ValueTree&, const juce::Identifier&) { ++events; });

    EXPECT_FALSE (fixation.isBound());
    EXPECT_TRUE (fixation.getBoundProperty().isVoid());

    empty.appendChild (juce::ValueTree ("first"), nullptr);
    // The index step now resolves, but x is still missing below it, so attaching must fail.
    EXPECT_FALSE (fixation.tryAttach());
    EXPECT_EQ (empty.getChild (0).getNumChildren(), 0); // tryAttach creates nothing

    juce::ValueTree x ("x");
    // Set before the node joins the tree, so this write cannot add to the event count; only the
    // change from 2 to 3 does.
    x.setProperty ("y", 2, nullptr);
    empty.getChild (0).appendChild (x, nullptr);
    EXPECT_TRUE (fixation.tryAttach());
    EXPECT_EQ (fixation.getBoundProperty(), juce::var (2));

    x.setProperty ("y", 3, nullptr);
    EXPECT_EQ (events, 1);
}
