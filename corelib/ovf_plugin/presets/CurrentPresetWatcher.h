#pragma once

#include "PresetMetadata.h"

#include <ovf_plugin/store/StoreWatcherBinding.h>

#include <functional>

namespace ovf
{

/** Follows a configuration target's live state (its state cursor) through
    every change, a preset load or host restore that replaces the whole node
    included, so that a name display can stay current. */
class CurrentPresetWatcher
{
public:
    explicit CurrentPresetWatcher (const StorePath& stateCursor);

    /** Stores the function and calls it once at once (an empty function
        throws std::bad_function_call). Until a function is set, changes are
        ignored. */
    void setCallback (std::function<void()> function);

    /** The metadata of the watched node as it is now. */
    PresetMetadata getMetadata();

private:
    std::function<void()> callback;
    StoreWatcherBinding binding;

    JUCE_DECLARE_NON_COPYABLE (CurrentPresetWatcher)
};

} // namespace ovf
