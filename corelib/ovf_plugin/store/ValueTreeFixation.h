#pragma once

#include "ActionsQueue.h"
#include "StorePath.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace ovf
{

class CriticalThreadBindingHub;

/** The core of every store binding: keeps a store path resolved to a node
    while the tree around it is rebuilt, and passes that node's events to five
    callback slots.

    On the message thread the fixation listens to its bound node itself, and
    its slots hold their events back while a store node is being swapped
    (applyStoreChange). A fixation made on a tree that a CriticalThreadBindingHub
    serves (the audio thread's mirror of the state) listens through that hub
    instead, never defers and never allocates once constructed; when its node is
    taken out of the tree it looks the path up again without creating anything. */
class ValueTreeFixation : public juce::ValueTree::Listener
{
public:
    using ChildFunction = std::function<void (juce::ValueTree& parent, juce::ValueTree& child)>;
    using ChildOrderFunction = std::function<void (juce::ValueTree& parent)>;
    using PropertyFunction = std::function<void (juce::ValueTree& tree, const juce::Identifier& property)>;
    using ParentFunction = std::function<void()>;

    /** Copies the path and attaches (creating what the path lacks). */
    explicit ValueTreeFixation (const StorePath& path);
    ~ValueTreeFixation() override;

    /** Binds to the path's node, creating missing nodes and a missing final
        property; unbound when the path cannot be resolved. */
    void reattach();

    /** Binds to the path's node when it exists now; creates nothing. */
    bool tryAttach();

    /** The path's property on the bound node; void when unbound, when the path
        names no property or the node lacks it. */
    juce::var getBoundProperty() const;

    /** The same without copying the value (no allocation for any property type). */
    const juce::var& readBoundProperty() const noexcept;

    bool isBound() const noexcept { return node.isValid(); }
    const juce::ValueTree& getNode() const noexcept { return node; }
    const StorePath& getPath() const noexcept { return path; }
    bool isServedByCriticalThreadHub() const noexcept { return hub != nullptr; }

    void addChildAddedFunction (ChildFunction function) { childAdded.add (std::move (function)); }
    void addChildRemovedFunction (ChildFunction function) { childRemoved.add (std::move (function)); }
    void addChildOrderChangedFunction (ChildOrderFunction function)
    {
        childOrderChanged.add (std::move (function));
    }
    void addPropertyChangedFunction (PropertyFunction function)
    {
        propertyChanged.add (std::move (function));
    }
    void addParentChangedFunction (ParentFunction function) { parentChanged.add (std::move (function)); }

    /** Forwards a change of the path's property (of any property when the path
        names none) on the bound node or on any node below it. */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

    /** Re-resolves the path at once (even while events are held back), then
        reports the change. */
    void valueTreeParentChanged (juce::ValueTree& tree) override;

private:
    friend class CriticalThreadBindingHub;

    void bindTo (const juce::ValueTree& newNode);

    /** The hub's parent-changed: look the path up again without creating. */
    void relocateOnCriticalThread();

    /** The hub's chance for an unbound fixation after the tree grew. */
    void tryAttachOnCriticalThread();

    StorePath path;
    juce::ValueTree node;
    std::shared_ptr<CriticalThreadBindingHub> hub;

    Actions<ChildFunction> childAdded;
    Actions<ChildFunction> childRemoved;
    Actions<ChildOrderFunction> childOrderChanged;
    Actions<PropertyFunction> propertyChanged;
    Actions<ParentFunction> parentChanged;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeFixation)
};

} // namespace ovf
