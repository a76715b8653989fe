#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** The desktop's trash in the freedesktop.org layout, so a file manager can
    list and restore what the library throws away: the item goes to
    Trash/files and a Trash/info/<name>.trashinfo records where it came from. */
class SystemTrash
{
public:
    /** $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that variable is
        unset or not an absolute path. */
    static juce::File getTrashFolder();

    /** Moves an existing file or folder into the trash, creating the trash
        folders when missing. A name already taken in the trash gets a number
        ("Warm Pad.2.preset"). Returns false and leaves the item in place on
        failure. */
    static bool moveToTrash (const juce::File& item);

    /** The text of the .trashinfo file for an item deleted at the given time. */
    static juce::String makeTrashInfo (const juce::File& item, juce::Time deletionTime);

    /** An absolute path percent-encoded for the "Path" key ("/" kept). */
    static juce::String encodePath (const juce::String& absolutePath);
};

} // namespace ovf
