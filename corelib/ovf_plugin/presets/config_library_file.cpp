/*
 * Presents preset storage as a tree of nodes: a disk node wraps one path, and the super root
 * gathers the folders of several storage locations under one top. Listings and getChild build disk
 * nodes on demand and hand them their parent, so a node describes a path that may not exist yet,
 * and write, createFolder and moveTo can take it as their target. Operations report failure as a
 * text, which is empty on success. The disk operations test names, permissions and existing items
 * first, so that a refusal leaves the disk as it was.
 */
#include "config_library_file.h"

#include "SystemTrash.h"

#include <ovf_core/utils/ErrorReporting.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ovf
{

namespace
{
const char* const sourceName = "corelib\\ovf_plugin\\presets\\config_library_file";

const char* const textAlreadyExists = "A file or folder with this name already exists";
const char* const textCouldNotSave = "Could not save.  Disk space?";
const char* const textFolderReadOnly = "Could not save. The folder is read-only (no write permission).";
const char* const textCouldNotMove = "Could not move. Source location read-only?";

/** Both paths name one file-system object (a rename that only changes the
    case on a case-insensitive mount, for instance). */
bool isSameItemOnDisk (const juce::File& a, const juce::File& b)
{
    struct stat sa, sb;

    // Inode numbers are unique only within one device, so both numbers must match. A path that
    // cannot be examined, such as a target that is not there yet, gives false.
    return ::stat (a.getFullPathName().toRawUTF8(), &sa) == 0 &&
           ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

/** Folder listings must read alike on every machine: by name ignoring case,
    exact comparison only to order names that differ in case alone. */
void sortByNameIgnoringCase (juce::Array<juce::File>& files)
{
    // For "pad", "Bell" and "Pad" the folded comparison puts "Bell" first and finds the other two
    // equal; the exact one then puts "Pad" before "pad", as capitals have lower codes.
    std::stable_sort (files.begin(), files.end(),
                      [] (const juce::File& a, const juce::File& b)
                      {
                          const auto& pa = a.getFullPathName();
                          const auto& pb = b.getFullPathName();
                          const auto folded = pa.compareIgnoreCase (pb);
                          return folded != 0 ? folded < 0 : pa.compare (pb) < 0;
                      });
}

/** The name without its extension, by the rule the display name uses: a dot
    that starts the name does not start an extension, and what is left is
    never "." or "..". */
juce::String nameWithoutExtension (const juce::String& name)
{
    const auto dot = name.lastIndexOfChar ('.');

    // Covers both no dot (-1) and a leading dot (0): ".pad" stays whole, while "Lead.v2.cfg" goes
    // on and loses just ".cfg".
    if (dot < 1)
        return name;

    // For "..cfg" the last dot is at 1 and the stem would be ".", which names the folder itself,
    // so the whole name is kept.
    const auto stem = name.substring (0, dot);
    return checkLibraryItemName (stem).isEmpty() ? stem : name;
}
} // namespace

//==============================================================================
LibraryFile::~LibraryFile() = default;

juce::String LibraryFile::getDisplayName() const
{
    return getName();
}

// Answers whether this node lies at or below the other one. The node itself counts, so a test
// against moving a folder into itself needs no extra case. The walk ends at the first node without
// a parent.
bool LibraryFile::isAChildOf (const Ptr& other) const
{
    if (isSameAs (other))
        return true;

    for (auto node = getParent(); node != nullptr; node = node->getParent())
        if (node->isSameAs (other))
            return true;

    return false;
}

LibraryFile::Ptr LibraryFile::getParent() const
{
    return parent;
}

// Returns the reason a name is refused, or an empty text when it is usable. Refusing separators
// and the two dot names keeps a joined path directly inside its folder; getChild relies on this.
juce::String checkLibraryItemName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.containsAnyOf ("/\\"))
        return "This name cannot be used. A name must not be empty, \".\" or \"..\", "
               "nor contain \"/\" or \"\\\".";

    return {};
}

//==============================================================================
LibraryDiskFile::LibraryDiskFile (const juce::File& f, const juce::String& name, Ptr parentNode, bool isTop)
    : LibraryFile (std::move (parentNode)), file (f), displayName (name), topLevel (isTop)
{
}

LibraryDiskFile::LibraryDiskFile (const juce::File& f, Ptr parentNode)
    : LibraryDiskFile (f, {}, std::move (parentNode), false)
{
}

// Judges an item by its own permissions or, when it does not exist, by those of the nearest
// existing folder above it. With /a present and /a/b missing, asking about /a/b/c climbs two steps
// and answers for /a.
bool LibraryDiskFile::isReadOnlyOnDisk (const juce::File& item)
{
    for (auto f = item;;)
    {
        const auto path = f.getFullPathName();
        struct stat st;

        // Both tests are needed: access covers ownership and read-only mounts but lets root
        // through, while the owner's write bit holds for root too.
        if (path.isNotEmpty() && ::stat (path.toRawUTF8(), &st) == 0)
            return (st.st_mode & S_IWUSR) == 0 || ::access (path.toRawUTF8(), W_OK) != 0;

        const auto up = f.getParentDirectory();

        // The file system's root is its own parent, so without this test the loop would not end
        // there. When nothing on the way up could be examined, the item counts as read-only.
        if (path.isEmpty() || up == f)
            return true;

        f = up;
    }
}

bool LibraryDiskFile::isDirectory() const
{
    return file.isDirectory();
}

bool LibraryDiskFile::isReadOnly() const
{
    return isReadOnlyOnDisk (file);
}

bool LibraryDiskFile::isTopLevel() const
{
    return topLevel;
}

juce::String LibraryDiskFile::getName() const
{
    return file.getFileName();
}

juce::String LibraryDiskFile::getDisplayName() const
{
    // A name given at construction wins; an empty one means that the label is derived from the
    // path.
    if (displayName.isNotEmpty())
        return displayName;

    const auto path = file.getFullPathName();
    const auto slash = path.lastIndexOfChar (juce::File::getSeparatorChar());
    const auto dot = path.lastIndexOfChar ('.');

    // The dot must lie at least one character after the start of the name. In "/a/Pad.cfg" the
    // slash is at 2 and the dot at 6, giving "Pad"; in "/a/.cfg" the dot is at 3, so the name
    // stays whole. A dot in a parent folder's name lies before the slash and fails the test as
    // well.
    if (dot >= slash + 2)
        return path.substring (slash + 1, dot);

    return path.substring (slash + 1);
}

// Changes the label alone: the new node has the same path and parent, is not marked as top level,
// and nothing on disk is renamed.
LibraryFile::Ptr LibraryDiskFile::withDisplayName (const juce::String& name) const
{
    return new LibraryDiskFile (file, name, parent, false);
}

juce::String LibraryDiskFile::createFolder()
{
    if (file.exists())
        return textAlreadyExists;

    // root passes every access check; the folder it would go into must carry
    // a write bit all the same.
    if (isReadOnlyOnDisk (file))
        return juce::String (std::strerror (EACCES));

    // Missing parent folders are created along the way, which is why the permission test above
    // looks at the nearest existing ancestor.
    const auto result = file.createDirectory();
    return result.wasOk() ? juce::String() : result.getErrorMessage();
}

bool LibraryDiskFile::exists() const
{
    return file.getFullPathName().isNotEmpty() && file.exists();
}

void LibraryDiskFile::getChildFolders (List& out) const
{
    if (! file.isDirectory())
        return;

    // The search does not descend: deeper levels are listed by asking the child nodes in turn.
    // Results are appended, so whatever the caller already has in the list stays.
    auto folders = file.findChildFiles (juce::File::findDirectories, false, "*");
    sortByNameIgnoringCase (folders);
    // Children hold a counted reference to this node, which keeps the chain of parents alive after
    // the caller lets go of it. The node must therefore live on the heap. The cast is needed
    // because parent pointers are not const.
    Ptr self (const_cast<LibraryDiskFile*> (this));

    for (const auto& f : folders)
        out.add (new LibraryDiskFile (f, self));
}

void LibraryDiskFile::getChildFiles (List& out, const juce::String& extension) const
{
    if (! file.isDirectory())
        return;

    // The extension is expected without its dot, which is added here.
    auto files = file.findChildFiles (juce::File::findFiles, false, "*." + extension);
    sortByNameIgnoringCase (files);
    Ptr self (const_cast<LibraryDiskFile*> (this));

    for (const auto& f : files)
        out.add (new LibraryDiskFile (f, self));
}

// Gives a node for the name whether or not such an item exists, so the result can serve as the
// target of a write or a new folder; callers that need an existing item must ask exists(). Null
// means that the name was refused or this node has no path.
LibraryFile::Ptr LibraryDiskFile::getChild (const juce::String& name) const
{
    const auto path = file.getFullPathName();

    if (path.isEmpty() || checkLibraryItemName (name).isNotEmpty())
        return nullptr;

    // Joined by hand: juce::File::getChildFile would take a leading "~" as
    // the home folder.
    return new LibraryDiskFile (juce::File (juce::File::addTrailingSeparator (path) + name),
                                Ptr (const_cast<LibraryDiskFile*> (this)));
}

juce::String LibraryDiskFile::read (juce::String& text) const
{
    // Tested first because loading a missing file gives an empty string, which would pass for an
    // empty preset.
    if (! exists())
        return "File not found";

    text = file.loadFileAsString();
    return {};
}

juce::String LibraryDiskFile::write (const juce::String& text)
{
    // Replacing a file needs write permission on its folder, not on the file, so the file's own
    // protection has to be tested here or it would be ignored.
    if (exists() && isReadOnly())
        return "Trying to overwrite a read-only file.";

    if (isDirectory())
        return "You cannot overwrite a folder with a file of the same name.";

    // The file is replaced through a temporary file beside it, which needs
    // the folder's write bit (checked here because root ignores it).
    const auto folder = file.getParentDirectory();

    if (isReadOnlyOnDisk (folder))
        return textFolderReadOnly;

    // Writes UTF-8 without a byte order mark and with CRLF line ends. The folder is tested again
    // on failure to choose the message that fits.
    if (! file.replaceWithText (text, false, false, "\r\n"))
        return isReadOnlyOnDisk (folder) ? textFolderReadOnly : textCouldNotSave;

    return {};
}

// The destination is the item's complete new place, not the folder to put it in. The tests run
// from the item's own rights to the state of the target, and the first that fails gives the
// message.
juce::String LibraryDiskFile::moveTo (const Ptr& destination)
{
    if (topLevel)
        return "You cannot move this top level folder.";

    if (isReadOnly())
        return "You do not have permission to move this file.";

    if (destination == nullptr)
        return textCouldNotMove;

    if (auto* diskDestination = dynamic_cast<LibraryDiskFile*> (destination.get()))
    {
        const auto& target = diskDestination->file;

        // Moving an item onto its own path counts as success and touches nothing; without this
        // early exit the work below would run for no change.
        if (target.getFullPathName() == file.getFullPathName())
            return {};

        if (! file.exists())
            return textCouldNotMove;

        // Nothing is replaced silently: only the source itself may already
        // sit at the new path (a change of case on a case-insensitive mount).
        const bool sameItem = isSameItemOnDisk (file, target);

        if (target.exists() && ! sameItem)
            return textAlreadyExists;

        // A move removes an entry from one folder and adds one to another, so both folders must be
        // writable.
        if (isReadOnlyOnDisk (file.getParentDirectory()) || isReadOnlyOnDisk (target.getParentDirectory()))
            return textCouldNotMove;

        // juce::File::moveFileTo would delete the target first, which for the
        // same item is the source.
        const bool moved = sameItem ? std::rename (file.getFullPathName().toRawUTF8(),
                                                   target.getFullPathName().toRawUTF8()) == 0
                                    : file.moveFileTo (target);

        return moved ? juce::String() : juce::String (textCouldNotMove);
    }

    // A destination that is not a disk node has no path to rename to, so it gets the text through
    // its own write and decides itself; a read-only node answers with its refusal.
    juce::String text;
    const auto readError = read (text);

    if (readError.isNotEmpty())
        return readError;

    return destination->write (text);
}

juce::String LibraryDiskFile::moveToTrash()
{
    if (topLevel)
        return "You cannot delete this folder";

    // An item that is already gone counts as success, since the wanted result is there.
    if (! file.exists())
        return {};

    // Taking an item out of a folder changes the folder, so its permission is what counts; a file
    // that is itself read-only can still go to the trash.
    if (isReadOnlyOnDisk (file.getParentDirectory()))
        return "The folder it is in is read-only.";

    return SystemTrash::moveToTrash (file);
}

juce::String LibraryDiskFile::createFolderStructure()
{
    // An existing folder is reported as an error text here too, so callers that just want it to be
    // there should ask exists() afterwards.
    return createFolder();
}

juce::String LibraryDiskFile::getFullPathName() const
{
    return file.getFullPathName();
}

// Builds a node for the changed path and leaves the disk alone. "Pad.old" becomes "Pad.cfg" with
// either "cfg" or ".cfg"; an empty extension just strips the old one.
LibraryFile::Ptr LibraryDiskFile::withExtension (const juce::String& extension) const
{
    auto name = nameWithoutExtension (file.getFileName());

    if (extension.isNotEmpty() && ! extension.startsWithChar ('.'))
        name << '.';

    name << extension;

    return new LibraryDiskFile (
        juce::File (juce::File::addTrailingSeparator (file.getParentDirectory().getFullPathName()) + name),
        parent);
}

bool LibraryDiskFile::isSameAs (const Ptr& other) const
{
    // Names differ by case alone on this system, so the comparison is the
    // platform's: two presets "Pad" and "pad" are different entries.
    auto* disk = dynamic_cast<const LibraryDiskFile*> (other.get());
    // A null node or one of another kind fails the cast and counts as different. Paths are
    // compared, not disk identity, so this also works for items that do not exist.
    return disk != nullptr && disk->file == file;
}

//==============================================================================
juce::String ReadOnlyLibraryFile::write (const juce::String&)
{
    // Refusals are returned like any disk error, so callers can treat both kinds of node alike.
    return "Read-only location cannot have things written to it";
}

juce::String ReadOnlyLibraryFile::moveTo (const Ptr&)
{
    return "Read-only location cannot be moved";
}

juce::String ReadOnlyLibraryFile::moveToTrash()
{
    return "Read-only location cannot be erased";
}

juce::String ReadOnlyLibraryFile::createFolderStructure()
{
    return "Read-only location cannot have folder structure created";
}

//==============================================================================
LibrarySuperRoot::LibrarySuperRoot (const juce::String& name)
    : ReadOnlyLibraryFile (nullptr), displayName (name)
{
}

void LibrarySuperRoot::addLocation (const LibraryRootLocation& location)
{
    // Null folders are left out here because getChild calls each entry without a test.
    if (location.getFolder() != nullptr)
        locations.add (location.getFolder());
}

void LibrarySuperRoot::clearLocations()
{
    locations.clear();
}

juce::String LibrarySuperRoot::getName() const
{
    return "root";
}

juce::String LibrarySuperRoot::getDisplayName() const
{
    return displayName;
}

LibraryFile::Ptr LibrarySuperRoot::withDisplayName (const juce::String& name) const
{
    auto* copy = new LibrarySuperRoot (name);
    // The copy shares the location nodes but has its own list, so locations added later to one do
    // not appear in the other.
    copy->locations.addArray (locations);
    return copy;
}

juce::String LibrarySuperRoot::createFolder()
{
    // There is nothing to create for a node without a disk path, so this reports success.
    return {};
}

void LibrarySuperRoot::getChildFolders (List& out) const
{
    // Locations keep the order in which they were added and are not sorted by name.
    out.addArray (locations);
}

void LibrarySuperRoot::getChildFiles (List&, const juce::String&) const {}

LibraryFile::Ptr LibrarySuperRoot::getChild (const juce::String& name) const
{
    // Compares with getName, not the label shown to the user; if two locations share a name, the
    // first added is found. Unlike a disk node, this returns an existing node or null.
    for (auto* location : locations)
        if (location->getName() == name)
            return location;

    return nullptr;
}

juce::String LibrarySuperRoot::read (juce::String&) const
{
    return "Unexpected";
}

LibraryFile::Ptr LibrarySuperRoot::getParent() const
{
    // Ends the upward walk in isAChildOf.
    return nullptr;
}

juce::String LibrarySuperRoot::getFullPathName() const
{
    return "SuperRoot - internal location";
}

LibraryFile::Ptr LibrarySuperRoot::withExtension (const juce::String&) const
{
    reportSystemError (errorLevelError, sourceName, 529,
                       "A function (withExtension) was called unexpectedly.  This isn't a problem but please "
                       "report this error. ");

    // Still hands back a usable node, so that a caller that goes on with the result does not meet
    // null.
    auto* copy = new LibrarySuperRoot ("root");
    copy->locations.addArray (locations);
    return copy;
}

bool LibrarySuperRoot::isSameAs (const Ptr& other) const
{
    // Any two super roots count as the same, whatever their labels and locations, so a relabelled
    // copy still matches its source.
    return dynamic_cast<const LibrarySuperRoot*> (other.get()) != nullptr;
}

//==============================================================================
LibraryRootLocation::LibraryRootLocation (LibraryFile::Ptr folderNode, int locationFlags)
    : folder (std::move (folderNode)), flags (locationFlags)
{
    if (folder == nullptr)
        return;

    // An existing folder answers "already exists", which is what we want.
    if ((flags & createWhenMissing) != 0)
        folder->createFolderStructure();

    // The disk decides, not the text from createFolderStructure, which is also filled when the
    // folder was already there.
    if (folder->exists())
        return;

    // A location that is ours to create and still missing is a real fault.
    // One that is only looked for (the factory library) is absent on many
    // systems and just means there is nothing in it.
    const auto level = (flags & createWhenMissing) != 0 ? errorLevelError : errorLevelInfo;

    reportSystemError (level, sourceName, 403,
                       "A storage location could not be found/created. Consider re-running the installer or "
                       "checking disk permissions: " +
                           folder->getFullPathName());
}

} // namespace ovf
