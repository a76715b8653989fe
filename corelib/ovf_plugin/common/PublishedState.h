#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{

/** The plain form of "/current" (live objects written as their typed
    subtrees) that host calls read on any thread, so that none of them touches
    the store's trees, which belong to the message thread.

    The message thread publishes the store's state when the host asks for it
    there, and otherwise at most once per refresh interval after a change. A
    host restore publishes the restored state at once, from the host's thread,
    and it stays published until the message thread has applied it (and every
    restore after it): the host never reads an older state than the one it
    handed over. A published tree is never changed again, so readers on any
    thread share it. */
class PublishedState : private AlignedTimer, private juce::ValueTree::Listener
{
public:
    /** Makes the plain form of the store's state (message thread). */
    using Builder = std::function<juce::ValueTree()>;

    static constexpr int refreshIntervalMs = 50;

    PublishedState (juce::ValueTree storeRoot, Builder builder);
    ~PublishedState() override;

    void startRefreshing() { startTimer (refreshIntervalMs); }
    void stopRefreshing() { stopTimer(); }

    /** Message thread: publishes the store's state when it changed since it
        was last published and no restore is on its way to the store. */
    void refresh();

    /** Any thread: the newest published state. */
    juce::ValueTree get() const;

    /** Any thread: publishes a restore's plain tree and numbers the restore;
        numbers rise with every restore. */
    juce::uint64 publishRestore (const juce::ValueTree& restored);

    /** Any thread: whether a restore is published that has not reached the store yet. */
    bool isRestorePending() const;

    /** Any thread: whether a newer restore than this one was handed over
        (it is applied after this one, or was already). */
    bool isSuperseded (juce::uint64 restore) const;

    /** Message thread: the restore has reached the store (or was refused
        there); the store's state is published again unless a newer restore waits. */
    void restoreApplied (juce::uint64 restore);

private:
    void timerCallback() override { refresh(); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { stale = true; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { stale = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { stale = true; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { stale = true; }

    juce::ValueTree root;
    Builder build;
    bool stale = true; // message thread

    mutable juce::SpinLock lock;
    juce::ValueTree published;       // guarded by lock
    juce::uint64 latestRestore = 0;  // guarded by lock
    juce::uint64 appliedRestore = 0; // guarded by lock

    JUCE_DECLARE_NON_COPYABLE (PublishedState)
};

} // namespace ovf
