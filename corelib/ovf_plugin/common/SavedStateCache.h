#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace ovf
{

/** The host chunk of the current state, kept ready for hosts that ask for it
    from a thread other than the message thread: the store's tree belongs to
    the message thread, so such a caller gets the chunk as it was at the last
    change the message thread saw (within 50 ms), never a half-changed tree. */
class SavedStateCache : private juce::Timer, private juce::ValueTree::Listener
{
public:
    using Serialiser = std::function<void (juce::MemoryBlock&)>;

    SavedStateCache (juce::ValueTree storeRoot, Serialiser serialiser);
    ~SavedStateCache() override;

    /** On the message thread: serialises now (and refreshes the cache);
        elsewhere: the cached chunk. */
    void getState (juce::MemoryBlock& destination);

private:
    void refresh();
    void timerCallback() override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { stale = true; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { stale = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { stale = true; }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { stale = true; }

    juce::ValueTree root;
    Serialiser serialise;
    juce::SpinLock lock;
    juce::MemoryBlock cached;
    std::atomic<bool> stale {true};
};

} // namespace ovf
