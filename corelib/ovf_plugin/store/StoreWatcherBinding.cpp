/*
 * Reduces the fixation's notifications to one callback without arguments, so the receiver must
 * read the tree again to learn what changed.
 */
#include "StoreWatcherBinding.h"

namespace ovf
{

StoreWatcherBinding::StoreWatcherBinding (const StorePath& path, std::function<void()> callbackToCall)
    : callback (std::move (callbackToCall)), fixation (path)
{
    fixation.addChildAddedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { notify(); });
    fixation.addChildRemovedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { notify(); });
    fixation.addChildOrderChangedFunction ([this] (juce::ValueTree&) { notify(); });
    fixation.addParentChangedFunction ([this] { notify(); });
    fixation.addPropertyChangedFunction (
        [this] (juce::ValueTree&, const juce::Identifier&)
        {
            // The flag is tested at each change, so switching it takes effect without registering
            // again.
            if (propertyChangesEnabled)
                notify();
        });
}

void StoreWatcherBinding::notify()
{
    if (callback)
        callback();
}

} // namespace ovf
