#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** Opens the desktop's file browser on a folder, or on the folder that holds
    a file. The path goes to the desktop opener as a single argument, never
    through a shell, so no file name can become part of a command. Returns
    false when the opener could not be started. */
bool revealInFileBrowser (const juce::File& item);

} // namespace ovf
