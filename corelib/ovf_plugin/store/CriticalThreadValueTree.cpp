#include "CriticalThreadValueTree.h"

#include <algorithm>

namespace ovf
{

namespace
{
/** A complete copy on its way to the audio thread. */
struct SnapshotItem
{
    using Call = void (*) (void* target, ValueTreeCopy* copy);

    MessageFifo::RunFunction run;
    Call call;
    ValueTreeCopy* copy; // holds one reference
    void* target;

    static int runItem (void* item, int)
    {
        auto* self = static_cast<SnapshotItem*> (item);
        const ValueTreeCopy::Ptr keep (self->copy);
        self->copy->decReferenceCount();
        self->call (self->target, keep.get());
        return (int) sizeof (SnapshotItem);
    }
};

static_assert (sizeof (SnapshotItem) == 4 * sizeof (void*), "a snapshot item is four words");

/** One property change on its way to the audio thread. */
struct PropertyChangeItem
{
    using Call = void (*) (void* target, juce::ValueTree& node, const juce::Identifier& property,
                           const juce::var& value);

    MessageFifo::RunFunction run;
    Call call;
    juce::var value;
    juce::Identifier property;
    juce::ValueTree node;
    void* target;

    static int runItem (void* item, int)
    {
        auto* self = static_cast<PropertyChangeItem*> (item);
        self->call (self->target, self->node, self->property, self->value);
        // The value is a plain number and the node and name live on in the
        // copy: releasing them frees nothing.
        self->~PropertyChangeItem();
        return (int) sizeof (PropertyChangeItem);
    }
};

// Two functions, the value, the name, the node and the target: 72 bytes where a
// tree is three words, 80 with JUCE 7's larger listener list.
static_assert (sizeof (PropertyChangeItem) == sizeof (MessageFifo::RunFunction) +
                                                  sizeof (PropertyChangeItem::Call) + sizeof (juce::var) +
                                                  sizeof (juce::Identifier) + sizeof (juce::ValueTree) +
                                                  sizeof (void*),
               "property-change item layout");
} // namespace

CriticalThreadValueTree::CriticalThreadValueTree (const StorePath& watchedPath, MessageFifo& fifo)
    : latestCopy (GarbageCollector::create<ValueTreeCopy> (juce::ValueTree ("null"))),
      bindingHub (CriticalThreadBindingHub::create (mirrorRoot)), jobFifo2 (fifo), watcher (watchedPath)
{
    for (int i = 0; i < numSpareChildren; ++i)
        mirrorRoot.appendChild (juce::ValueTree ("spare"), nullptr);

    provisionalNode = juce::ValueTree (getWatchedNodeType());
    mirrorRoot.appendChild (provisionalNode, nullptr);

    watcher.addPropertyChangedFunction ([this] (juce::ValueTree& tree, const juce::Identifier& property)
                                        { onPropertyChanged (tree, property); });
    watcher.addChildAddedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { markStructureChanged(); });
    watcher.addChildRemovedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { markStructureChanged(); });
    watcher.addChildOrderChangedFunction ([this] (juce::ValueTree&) { markStructureChanged(); });
    watcher.addParentChangedFunction ([this] { markStructureChanged(); });

    // A first copy that does not fit is sent at the next tick.
    if (! postSnapshot())
        markStructureChanged();
}

CriticalThreadValueTree::~CriticalThreadValueTree()
{
    stopTimer();
}

juce::Identifier CriticalThreadValueTree::getWatchedNodeType() const
{
    const auto& steps = watcher.getPath().getSteps();
    return steps.empty() || steps.back().name.isNull() ? juce::Identifier ("current") : steps.back().name;
}

bool CriticalThreadValueTree::isPlainValue (const juce::var& value) noexcept
{
    return value.isVoid() || value.isUndefined() || value.isBool() || value.isInt() || value.isInt64() ||
           value.isDouble();
}

void CriticalThreadValueTree::collectPairs (const juce::ValueTree& storeNode, const juce::ValueTree& copyNode,
                                            std::vector<NodePair>& pairs)
{
    const int numChildren = juce::jmin (storeNode.getNumChildren(), copyNode.getNumChildren());

    for (int i = 0; i < numChildren; ++i)
        collectPairs (storeNode.getChild (i), copyNode.getChild (i), pairs);

    NodePair pair {storeNode, copyNode, {}};

    for (int i = 0; i < copyNode.getNumProperties(); ++i)
    {
        const auto name = copyNode.getPropertyName (i);

        if (! isPlainValue (copyNode.getProperty (name)))
            pair.sharedValueProperties.push_back (name);
    }

    pairs.push_back (std::move (pair));
}

bool CriticalThreadValueTree::postSnapshot()
{
    const auto watched = watcher.getNode();

    if (! watched.isValid())
        return true;

    const auto copy = GarbageCollector::create<ValueTreeCopy> (watched);

    std::vector<NodePair> pairs;
    pairs.reserve (nodePairs.size());
    collectPairs (watched, copy->tree, pairs);

    SnapshotItem item;
    item.run = &SnapshotItem::runItem;
    item.call = [] (void* target, ValueTreeCopy* c)
    { static_cast<CriticalThreadValueTree*> (target)->applySnapshot (c); };
    item.copy = copy.get();
    item.target = this;

    copy->incReferenceCount();

    if (! jobFifo2.write (item))
    {
        // The collector still holds the copy and frees it on this thread; the
        // pairs keep naming the copy the audio side shows.
        copy->decReferenceCount();
        return false;
    }

    nodePairs = std::move (pairs);
    // The copy carries every change that was still waiting.
    unsentChanges.clear();
    return true;
}

void CriticalThreadValueTree::timerCallback()
{
    if (snapshotPending)
    {
        if (postSnapshot())
            snapshotPending = false;

        return;
    }

    sendUnsentChanges();
}

void CriticalThreadValueTree::sendUnsentChanges()
{
    size_t sent = 0;

    while (sent < unsentChanges.size() && sendPropertyChange (unsentChanges[sent]))
        ++sent;

    unsentChanges.erase (unsentChanges.begin(), unsentChanges.begin() + (std::ptrdiff_t) sent);
}

bool CriticalThreadValueTree::sendPropertyChange (const PropertyChange& change)
{
    PropertyChangeItem item;
    item.run = &PropertyChangeItem::runItem;
    item.call = [] (void*, juce::ValueTree& node, const juce::Identifier& name, const juce::var& newValue)
    { applyPropertyChange (node, name, newValue); };
    item.value = change.value;
    item.property = change.property;
    item.node = change.copyNode;
    item.target = this;
    return jobFifo2.write (item);
}

void CriticalThreadValueTree::onPropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (snapshotPending)
        return;

    const auto pair = std::find_if (nodePairs.begin(), nodePairs.end(),
                                    [&] (const NodePair& p) { return p.storeNode == tree; });

    // A property the copy lacks (or one the store dropped) changes the copy's
    // structure; a value that shares memory must not be released on the audio
    // thread. The snapshot carries both.
    if (pair == nodePairs.end() || ! pair->copyNode.isValid() || ! tree.hasProperty (property) ||
        ! pair->copyNode.hasProperty (property))
    {
        markStructureChanged();
        return;
    }

    const auto& value = tree.getProperty (property);
    const auto& shared = pair->sharedValueProperties;

    if (! isPlainValue (value) || std::find (shared.begin(), shared.end(), property) != shared.end())
    {
        markStructureChanged();
        return;
    }

    // A change that finds the FIFO full waits, and every later one behind it,
    // so that the audio side sees them in the order they were made. A property
    // already waiting just takes the newer value: a host that automates without
    // processing does not grow the list.
    PropertyChange change {pair->copyNode, property, value};

    if (unsentChanges.empty() && sendPropertyChange (change))
        return;

    const auto waiting = std::find_if (unsentChanges.begin(), unsentChanges.end(),
                                       [&] (const PropertyChange& c)
                                       { return c.copyNode == change.copyNode && c.property == property; });

    if (waiting != unsentChanges.end())
        waiting->value = value;
    else
        unsentChanges.push_back (std::move (change));
}

void CriticalThreadValueTree::applySnapshot (ValueTreeCopy* copy) noexcept
{
    const auto type = copy->tree.getType();
    mirrorRoot.appendChild (copy->tree, nullptr);

    // Removing the previous copy re-attaches every binding on the mirror to the
    // same path in the new one. The spares stay.
    for (int i = mirrorRoot.getNumChildren() - 1; --i >= 0;)
        if (mirrorRoot.getChild (i).hasType (type))
            mirrorRoot.removeChild (i, nullptr);

    // The previous copy goes back to the collector, which frees it on the
    // message thread.
    latestCopy = copy;
}

void CriticalThreadValueTree::applyPropertyChange (juce::ValueTree& node, const juce::Identifier& property,
                                                   const juce::var& value) noexcept
{
    node.setProperty (property, value, nullptr);
}

} // namespace ovf
