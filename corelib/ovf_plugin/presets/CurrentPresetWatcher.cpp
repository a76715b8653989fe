/*
 * Passes store changes on to one callback and reads the metadata afresh on each request.
 */
#include "CurrentPresetWatcher.h"

namespace ovf
{

CurrentPresetWatcher::CurrentPresetWatcher (const StorePath& stateCursor)
    : binding (stateCursor,
               [this]
               {
                   if (callback)
                       callback();
               })
{
}

void CurrentPresetWatcher::setCallback (std::function<void()> function)
{
    callback = std::move (function);

    // The check follows the assignment, so an empty function also removes the earlier callback
    // before it throws.
    if (! callback)
        throw std::bad_function_call();

    callback();
}

PresetMetadata CurrentPresetWatcher::getMetadata()
{
    return PresetMetadata (binding.getFixation().getNode());
}

} // namespace ovf
