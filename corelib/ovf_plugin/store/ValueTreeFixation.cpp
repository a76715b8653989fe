/*
 * Follows one store path to a node: the constructor resolves the path, bindTo is the single place
 * where the node and its listener registration change, and the tree callbacks pass events on to
 * the callback slots. Whether a hub serves the path's root is settled once, at construction, and
 * decides who listens: this object, or the hub it is added to. The hub's two entry points look the
 * path up with findExisting, while reattach may create nodes.
 */
#include "ValueTreeFixation.h"

#include "CriticalThreadBindingHub.h"

namespace ovf
{

ValueTreeFixation::ValueTreeFixation (const StorePath& pathToFollow)
    : path (pathToFollow), hub (CriticalThreadBindingHub::findFor (pathToFollow.getRoot())),
      childAdded (hub == nullptr), childRemoved (hub == nullptr), childOrderChanged (hub == nullptr),
      propertyChanged (hub == nullptr), parentChanged (hub == nullptr)
{
    reattach();

    if (hub != nullptr)
        hub->add (*this);
}

ValueTreeFixation::~ValueTreeFixation()
{
    if (hub != nullptr)
        hub->remove (*this);
    else if (node.isValid())
        node.removeListener (this);
}

void ValueTreeFixation::bindTo (const juce::ValueTree& newNode)
{
    // ValueTree equality means the same underlying node, not equal content, so an identical copy
    // still counts as a new node and moves the registration to it.
    if (newNode == node)
        return;

    // A hub-served fixation is never a listener of its node: the hub listens
    // once for all of them.
    if (hub == nullptr && node.isValid())
        node.removeListener (this);

    node = newNode;

    if (hub == nullptr && node.isValid())
        node.addListener (this);
}

void ValueTreeFixation::reattach()
{
    bindTo (path.findOrCreate());
}

bool ValueTreeFixation::tryAttach()
{
    if (! isBound())
        bindTo (path.find());

    return isBound();
}

juce::var ValueTreeFixation::getBoundProperty() const
{
    return readBoundProperty();
}

const juce::var& ValueTreeFixation::readBoundProperty() const noexcept
{
    // ValueTree hands out a shared void for an invalid node or a missing property.
    return node.getProperty (path.getPropertyName());
}

void ValueTreeFixation::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // With a path naming "gain", a change of "pan" is dropped here; with no property named, both
    // pass.
    const auto bound = path.getPropertyName();

    if (bound.isNull() || property == bound)
        propertyChanged.call (tree, property);
}

void ValueTreeFixation::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    childAdded.call (parent, child);
}

void ValueTreeFixation::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    childRemoved.call (parent, child);
}

void ValueTreeFixation::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    childOrderChanged.call (parent);
}

void ValueTreeFixation::valueTreeParentChanged (juce::ValueTree&)
{
    // Rebinding comes first so that the functions called next already find the new node through
    // getNode.
    reattach();
    parentChanged.call();
}

void ValueTreeFixation::relocateOnCriticalThread()
{
    bindTo (path.findExisting());
    parentChanged.call();
}

void ValueTreeFixation::tryAttachOnCriticalThread()
{
    if (isBound())
        return;

    bindTo (path.findExisting());

    // Reports only the step from unbound to bound; a failed lookup stays silent.
    if (isBound())
        parentChanged.call();
}

} // namespace ovf
