#pragma once

#include "../../ovf_core/utils/GarbageCollector.h"
#include "../interthread/MessageFifo.h"
#include "CriticalThreadBindingHub.h"
#include "StorePath.h"

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

/** A deep copy of a store node, handed to the audio thread. The garbage
    collector holds a reference too, so the audio thread never frees it. */
class ValueTreeCopy : public GarbageCollectedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ValueTreeCopy>;

    explicit ValueTreeCopy (const juce::ValueTree& source) : tree (source.createCopy()) {}

    juce::ValueTree tree;
};

/** The audio thread's own copy of a store node ("/current"). Changes on the
    message thread are sent as complete snapshots through job FIFO 2 and linked
    into the mirror root at the start of the next audio block, where the engine's
    bindings see them as ordinary tree changes. */
class CriticalThreadValueTree : private juce::Timer, private juce::ValueTree::Listener
{
public:
    CriticalThreadValueTree (const StorePath& watchedPath, MessageFifo& jobFifo2);
    ~CriticalThreadValueTree() override;

    /** The tree the audio-side bindings are made on. */
    juce::ValueTree& getMirrorRoot() noexcept { return mirrorRoot; }

    /** The type of the watched node ("current"), under which it hangs in the mirror root. */
    juce::Identifier getWatchedNodeType() const;

    /** Sends a complete copy of the watched node to the audio thread now. */
    bool postSnapshot();

    bool isSnapshotPending() const noexcept { return snapshotPending; }

private:
    void timerCallback() override;
    void applySnapshot (ValueTreeCopy* copy);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { markChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { markChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { markChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { markChanged(); }
    void markChanged() noexcept { snapshotPending = true; }

    SharedGarbageCollector collector;
    ValueTreeCopy::Ptr latestCopy;
    juce::ValueTree mirrorRoot { "critical_thread_tree" };
    // The engine's bindings on the mirror are served by this hub, on the audio thread.
    std::shared_ptr<CriticalThreadBindingHub> bindingHub;
    StorePath watchedPath;
    juce::ValueTree watchedRoot;
    MessageFifo& jobFifo2;
    bool snapshotPending = false;
};

} // namespace ovf
