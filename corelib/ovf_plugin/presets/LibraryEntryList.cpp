/*
 * Lists a folder's entries and steps from one to its neighbours, keeping the last listing so that
 * repeated steps in one folder need no new one.
 */
#include "LibraryEntryList.h"

namespace ovf
{

LibraryFile::List LibraryEntryList::listEntries (const LibraryFile::Ptr& folder,
                                                 const juce::String& extension)
{
    LibraryFile::List result;

    if (folder != nullptr && folder->isDirectory())
    {
        folder->getChildFolders (result);
        folder->getChildFiles (result, extension);
    }

    return result;
}

void LibraryEntryList::list (const LibraryFile::Ptr& newFolder, const juce::String& extension)
{
    folder = newFolder;
    entries = listEntries (folder, extension);
}

int LibraryEntryList::indexOf (const LibraryFile::Ptr& node) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.getUnchecked (i)->isSameAs (node))
            return i;

    return -1;
}

LibraryFile::Ptr LibraryEntryList::getEntryBeside (const LibraryFile::Ptr& node, int offset,
                                                   const juce::String& extension)
{
    if (node == nullptr)
        return nullptr;

    auto parent = node->getParent();

    if (parent == nullptr)
        return nullptr;

    // Folders are compared with isSameAs, not by pointer, so a new node object for the same folder
    // still uses the kept listing.
    if (folder == nullptr || ! folder->isSameAs (parent))
        list (parent, extension);

    auto index = indexOf (node);

    // The folder may have changed on disk since it was listed.
    if (index < 0)
    {
        list (parent, extension);
        index = indexOf (node);
    }

    if (index < 0)
        return nullptr;

    // With three entries, offset +1 from index 1 gives the last one, while +1 from index 2 asks
    // for index 3 and gives null.
    return entries[index + offset];
}

void LibraryEntryList::clear()
{
    entries.clear();
    folder = nullptr;
}

} // namespace ovf
