#pragma once

#include "../../ovf_core/utils/GarbageCollector.h"
#include "../interthread/MessageFifo.h"
#include "CriticalThreadBindingHub.h"
#include "StorePath.h"
#include "ValueTreeFixation.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <ovf_core/utils/AlignedTimer.h>
#include <vector>

namespace ovf
{

/** A deep copy of a store node, handed to the audio thread. The garbage
    collector holds a reference too, so the audio thread never frees it. */
class ValueTreeCopy : public GarbageCollectedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ValueTreeCopy>;

    ValueTreeCopy (Creation creation, const juce::ValueTree& source)
        : GarbageCollectedObject (creation), tree (source.createCopy())
    {
    }

    juce::ValueTree tree;
};

/** The audio thread's own copy of a store node ("/current").

    On the message thread a binding watches the node. A change of a property
    that the copy already holds travels to the audio thread as one small item;
    any change of structure marks the copy stale, and the next 25 ms tick sends
    a complete new copy instead. Both go through job FIFO 2 and are applied at
    the start of the next audio block, where the engine's bindings on the mirror
    see them as ordinary tree changes.

    Applying either kind allocates and frees nothing on the audio thread: copies
    and the nodes they hold are released through the garbage collector, and the
    mirror root keeps spare children so that its child array never has to be
    resized when one copy replaces another. */
class CriticalThreadValueTree : private AlignedTimer
{
public:
    CriticalThreadValueTree (const StorePath& watchedPath, MessageFifo& jobFifo2);
    ~CriticalThreadValueTree() override;

    /** The tree the audio-side bindings are made on. */
    juce::ValueTree& getMirrorRoot() noexcept { return mirrorRoot; }

    /** The type of the watched node ("current"), under which its copy hangs in
        the mirror root. */
    juce::Identifier getWatchedNodeType() const;

    /** The copy the audio side shows now; audio thread (or while it is idle). */
    const ValueTreeCopy* getLatestCopy() const noexcept { return latestCopy.get(); }

    /** Sends a complete copy of the watched node to the audio thread now.
        Returns false when job FIFO 2 had no room; nothing changes then. */
    bool postSnapshot();

    /** Starts the 25 ms tick; stopping it leaves whatever is pending unsent. */
    void startSending() { startTimer (25); }
    void stopSending() { stopTimer(); }

    /** Every 25 ms: sends the pending snapshot, else the property changes that
        did not fit, in order. Whatever does not fit stays pending and is tried
        again at the next tick. */
    void timerCallback() override;

    /** The watcher's property-changed function: forwards one change, or marks
        a snapshot when the copy cannot take it. */
    void onPropertyChanged (juce::ValueTree& tree, const juce::Identifier& property);

    /** The watcher's function for every change of structure. */
    void markStructureChanged() noexcept { snapshotPending = true; }

    bool isSnapshotPending() const noexcept { return snapshotPending; }

    /** Property changes waiting for room in job FIFO 2. */
    size_t getNumUnsentChanges() const noexcept { return unsentChanges.size(); }

    /** Children of the mirror root other than the copy, so that swapping the
        copy neither shrinks nor regrows JUCE's child array: it starts with room
        for eight and shrinks to fit whenever it falls below half full. */
    static constexpr int numSpareChildren = 3;

private:
    /** A node of the watched subtree and its counterpart in the copy sent last. */
    struct NodePair
    {
        juce::ValueTree storeNode;
        juce::ValueTree copyNode;
        /** Properties whose copied value shares memory (text, objects, arrays):
            replacing them on the audio thread could free that memory there, so
            their changes travel in snapshots. Usually empty. */
        std::vector<juce::Identifier> sharedValueProperties;
    };

    /** A property change for the copy, kept while job FIFO 2 has no room. */
    struct PropertyChange
    {
        juce::ValueTree copyNode;
        juce::Identifier property;
        juce::var value;
    };

    bool sendPropertyChange (const PropertyChange& change);
    void sendUnsentChanges();

    static void collectPairs (const juce::ValueTree& storeNode, const juce::ValueTree& copyNode,
                              std::vector<NodePair>& pairs);
    static bool isPlainValue (const juce::var& value) noexcept;

    // Audio thread.
    void applySnapshot (ValueTreeCopy* copy) noexcept;
    static void applyPropertyChange (juce::ValueTree& node, const juce::Identifier& property,
                                     const juce::var& value) noexcept;

    SharedGarbageCollector collector;
    ValueTreeCopy::Ptr latestCopy;
    juce::ValueTree mirrorRoot {"critical_thread_tree"};
    // The engine's bindings on the mirror are served by this hub, on the audio thread.
    std::shared_ptr<CriticalThreadBindingHub> bindingHub;
    // The node that bindings made before the first snapshot attach to. Held
    // here so that its removal on the audio thread never frees it there.
    juce::ValueTree provisionalNode;
    std::vector<NodePair> nodePairs;
    std::vector<PropertyChange> unsentChanges;
    MessageFifo& jobFifo2;
    ValueTreeFixation watcher;
    bool snapshotPending = false;

    JUCE_DECLARE_NON_COPYABLE (CriticalThreadValueTree)
};

} // namespace ovf
