#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <vector>

namespace ovf
{

class ValueTreeFixation;

/** The one listener of a tree that the audio thread owns (the mirror of the
    state), fanning its events out to the bindings made on that tree.

    juce::ValueTree copies its list of listening handles (an allocation) on every
    event of a node that more than one handle listens to, so bindings that each
    listened to the mirror themselves would allocate on the audio thread whenever
    it changes. Instead only this hub listens, at the root, and hands each event
    to the bound fixations it concerns from a list filled beforehand. A binding
    whose node leaves the tree looks its path up again without creating; one
    left unbound tries again whenever the tree's structure changes. Nothing
    here defers, allocates or locks while events are dispatched.

    Bindings are added and removed on the message thread while the audio thread
    is not dispatching (the engine builds them before processing starts and
    deletes them after it stops). A fixation finds the hub of its path's root by
    itself (findFor), so the owner of the tree only has to create the hub. */
class CriticalThreadBindingHub : public std::enable_shared_from_this<CriticalThreadBindingHub>,
                                 private juce::ValueTree::Listener
{
public:
    /** Creates the hub for a root and makes it findable for bindings on it. */
    static std::shared_ptr<CriticalThreadBindingHub> create (const juce::ValueTree& root,
                                                             int expectedBindings = 64);

    /** The hub serving this root, or null when bindings on it belong to the message thread. */
    static std::shared_ptr<CriticalThreadBindingHub> findFor (const juce::ValueTree& root);

    ~CriticalThreadBindingHub() override;

    void add (ValueTreeFixation& fixation);
    void remove (ValueTreeFixation& fixation);

    int getNumBindings() const noexcept { return (int) fixations.size(); }
    const juce::ValueTree& getRoot() const noexcept { return root; }

private:
    CriticalThreadBindingHub (const juce::ValueTree& root, int expectedBindings);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeParentChanged (juce::ValueTree& tree) override;

    void relocateBelow (const juce::ValueTree& moved);

    juce::ValueTree root;
    std::vector<ValueTreeFixation*> fixations;

    JUCE_DECLARE_NON_COPYABLE (CriticalThreadBindingHub)
};

} // namespace ovf
