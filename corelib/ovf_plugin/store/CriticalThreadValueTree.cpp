#include "CriticalThreadValueTree.h"

namespace ovf
{

namespace
{
/** A snapshot on its way to the audio thread: 32 bytes in a 64-bit build. */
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
        ValueTreeCopy::Ptr keep (self->copy);
        self->copy->decReferenceCount();
        self->call (self->target, keep.get());
        return (int) sizeof (SnapshotItem);
    }
};

static_assert (sizeof (void*) != 8 || sizeof (SnapshotItem) == 32, "a snapshot item takes 32 bytes");
} // namespace

CriticalThreadValueTree::CriticalThreadValueTree (const StorePath& pathToWatch, MessageFifo& fifo)
    : latestCopy (new ValueTreeCopy (juce::ValueTree ("null"))),
      bindingHub (CriticalThreadBindingHub::create (mirrorRoot)), watchedPath (pathToWatch),
      watchedRoot (pathToWatch.getRoot()), jobFifo2 (fifo)
{
    watchedPath.findOrCreate();
    watchedRoot.addListener (this);
    postSnapshot();
    startTimer (25);
}

CriticalThreadValueTree::~CriticalThreadValueTree()
{
    stopTimer();
    watchedRoot.removeListener (this);
}

juce::Identifier CriticalThreadValueTree::getWatchedNodeType() const
{
    return watchedPath.getSteps().empty() ? juce::Identifier ("current") : watchedPath.getSteps().back().name;
}

bool CriticalThreadValueTree::postSnapshot()
{
    ValueTreeCopy::Ptr copy (new ValueTreeCopy (watchedPath.findOrCreate()));

    SnapshotItem item;
    item.run = &SnapshotItem::runItem;
    item.call = [] (void* target, ValueTreeCopy* c) { static_cast<CriticalThreadValueTree*> (target)->applySnapshot (c); };
    item.copy = copy.get();
    item.target = this;

    copy->incReferenceCount();

    if (jobFifo2.write (item))
        return true;

    copy->decReferenceCount();
    return false;
}

void CriticalThreadValueTree::timerCallback()
{
    // A snapshot that did not fit stays pending, so the engine is never left on
    // stale settings.
    if (snapshotPending && postSnapshot())
        snapshotPending = false;
}

void CriticalThreadValueTree::applySnapshot (ValueTreeCopy* copy)
{
    mirrorRoot.appendChild (copy->tree, nullptr);

    while (mirrorRoot.getNumChildren() > 1)
        mirrorRoot.removeChild (0, nullptr);

    latestCopy = copy;
}

} // namespace ovf
