#pragma once

#include <juce_core/juce_core.h>

namespace ovftest
{

/** GLib reads HOME and XDG_DATA_HOME once, at its first look-up, and keeps
    them for the life of the process; the trash follows them. Tests change
    HOME for every case, so the test program settles both for GLib before any
    test runs: a temporary folder of its own, never the real user's, whose
    trash every test shares. */
namespace PinnedUserDataFolder
{
/** Points GLib's home and data folders into a new temporary folder. Call
    first thing in main; false when GLib had read them already. */
bool pin();

/** Removes the folder made by pin. */
void release();

/** The trash GIO uses for items on the test folders' file system; invalid
    when pin did not succeed. */
juce::File getTrashFolder();
} // namespace PinnedUserDataFolder

} // namespace ovftest
