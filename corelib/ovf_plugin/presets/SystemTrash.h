#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** The desktop's trash (the freedesktop.org layout that file managers list
    and restore from), reached through GIO, which loads into the process at the
    first move and not before: items on the home's file system go to the
    user's trash, items on other file systems to that volume's own
    trash. An item is only ever renamed into the trash, never copied and
    deleted, so it is either there or still in its place. */
class SystemTrash
{
public:
    /** Moves an existing file or folder into the trash. Returns the reason
        when it cannot (the item then stays where it was), empty on success. */
    static juce::String moveToTrash (const juce::File& item);
};

} // namespace ovf
