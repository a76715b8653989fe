#pragma once

#include "ValueTreeFixation.h"

namespace ovf
{

/** Calls a function on any change at or below a node: children added, removed
    or reordered, the node re-resolved, and (while enabled) property changes. */
class StoreWatcherBinding
{
public:
    StoreWatcherBinding (const StorePath& path, std::function<void()> callback);

    void setPropertyChangesEnabled (bool shouldReport) noexcept { propertyChangesEnabled = shouldReport; }
    bool arePropertyChangesEnabled() const noexcept { return propertyChangesEnabled; }

    ValueTreeFixation& getFixation() noexcept { return fixation; }

private:
    void notify();

    bool propertyChangesEnabled = true;
    std::function<void()> callback;
    ValueTreeFixation fixation;

    JUCE_DECLARE_NON_COPYABLE (StoreWatcherBinding)
};

} // namespace ovf
