#pragma once

#include "config_library_file.h"

namespace ovf
{

/** The entries of one library folder in listing order (sub-folders first,
    then the files with the extension), kept so that stepping from file to
    file through one folder lists it only once. */
class LibraryEntryList
{
public:
    /** A folder's entries in listing order; none for a file. */
    static LibraryFile::List listEntries (const LibraryFile::Ptr& folder, const juce::String& extension);

    /** The entry at the offset (+1 the next, -1 the previous) from the node
        within its parent folder; null when the node has no parent, is not
        among the parent's entries, or the offset leads past either end. */
    LibraryFile::Ptr getEntryBeside (const LibraryFile::Ptr& node, int offset, const juce::String& extension);

    /** Forgets the cached folder. */
    void clear();

private:
    void list (const LibraryFile::Ptr& folder, const juce::String& extension);
    int indexOf (const LibraryFile::Ptr& node) const;

    LibraryFile::List entries;
    LibraryFile::Ptr folder;
};

} // namespace ovf
