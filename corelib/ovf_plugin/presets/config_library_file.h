#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** A node of the preset library: a folder or file on disk, or the invisible
    root over a configuration target's locations. Everything that lists, loads,
    saves, renames, moves or deletes presets goes through these operations;
    those that can fail for the user return an error text, empty on success.

    Message thread only: the reference counts are plain integers. A node keeps
    its parent alive; children are made afresh by each listing. */
class LibraryFile : public juce::SingleThreadedReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<LibraryFile>;
    using List = juce::ReferenceCountedArray<LibraryFile>;

    explicit LibraryFile (Ptr parentNode) : parent (std::move (parentNode)) {}
    ~LibraryFile() override;

    virtual bool isDirectory() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual bool isTopLevel() const = 0;
    virtual juce::String getName() const = 0;
    virtual juce::String getDisplayName() const;
    virtual Ptr withDisplayName (const juce::String& name) const = 0;
    virtual juce::String createFolder() = 0;
    virtual bool exists() const = 0;

    /** True when this node or one of its ancestors is the same as other. */
    virtual bool isAChildOf (const Ptr& other) const;

    virtual void getChildFolders (List& out) const = 0;
    virtual void getChildFiles (List& out, const juce::String& extension) const = 0;

    /** The child of that name, or null when there is none or the name is
        refused (see checkLibraryItemName). */
    virtual Ptr getChild (const juce::String& name) const = 0;

    virtual juce::String read (juce::String& text) const = 0;
    virtual juce::String write (const juce::String& text) = 0;
    virtual Ptr getParent() const;
    virtual juce::String moveTo (const Ptr& destination) = 0;
    virtual juce::String moveToTrash() = 0;
    virtual juce::String createFolderStructure() = 0;
    virtual juce::String getFullPathName() const = 0;
    virtual Ptr withExtension (const juce::String& extension) const = 0;
    virtual bool isSameAs (const Ptr& other) const = 0;

protected:
    Ptr parent;

    JUCE_DECLARE_NON_COPYABLE (LibraryFile)
};

/** Checks a final file or folder name, typed or restored, before it becomes a
    path: it must not be empty, "." or "..", nor contain "/" or "\", so that it
    names an item directly inside its folder. Returns an error text, empty when
    the name is fine. */
juce::String checkLibraryItemName (const juce::String& name);

/** A file or folder on disk.

    Read-only on this system means: the item has no write permission bit for
    its owner, or the process may not write it. The bit is what counts for
    root as well, for whom access checks always pass; a missing item takes the
    answer of its nearest existing folder. */
class LibraryDiskFile : public LibraryFile
{
public:
    LibraryDiskFile (const juce::File& file, const juce::String& displayName, Ptr parent, bool topLevel);
    LibraryDiskFile (const juce::File& file, Ptr parent);

    const juce::File& getFile() const noexcept { return file; }

    bool isDirectory() const override;
    bool isReadOnly() const override;
    bool isTopLevel() const override;
    juce::String getName() const override;
    juce::String getDisplayName() const override;
    Ptr withDisplayName (const juce::String& name) const override;
    juce::String createFolder() override;
    bool exists() const override;
    void getChildFolders (List& out) const override;
    void getChildFiles (List& out, const juce::String& extension) const override;
    Ptr getChild (const juce::String& name) const override;
    juce::String read (juce::String& text) const override;
    juce::String write (const juce::String& text) override;
    juce::String moveTo (const Ptr& destination) override;
    juce::String moveToTrash() override;
    juce::String createFolderStructure() override;
    juce::String getFullPathName() const override;
    Ptr withExtension (const juce::String& extension) const override;
    bool isSameAs (const Ptr& other) const override;

    /** The read-only rule above, for any path. */
    static bool isReadOnlyOnDisk (const juce::File& item);

private:
    juce::File file;
    juce::String displayName;
    bool topLevel = false;
};

/** A node that can never be changed: its four changing operations fail. */
class ReadOnlyLibraryFile : public LibraryFile
{
public:
    using LibraryFile::LibraryFile;

    juce::String write (const juce::String& text) override;
    juce::String moveTo (const Ptr& destination) override;
    juce::String moveToTrash() override;
    juce::String createFolderStructure() override;
};

class LibraryRootLocation;

/** The invisible root over a configuration target's storage locations.

    Each location folder names the super-root as its parent, so the two keep
    each other alive: the owner calls clearLocations before letting go. */
class LibrarySuperRoot : public ReadOnlyLibraryFile
{
public:
    explicit LibrarySuperRoot (const juce::String& displayName);

    /** Appends the location's folder, missing or not. */
    void addLocation (const LibraryRootLocation& location);
    void clearLocations();

    bool isDirectory() const override { return true; }
    bool isReadOnly() const override { return true; }
    bool isTopLevel() const override { return true; }
    bool exists() const override { return true; }
    juce::String getName() const override;
    juce::String getDisplayName() const override;
    Ptr withDisplayName (const juce::String& name) const override;
    juce::String createFolder() override;
    void getChildFolders (List& out) const override;
    void getChildFiles (List& out, const juce::String& extension) const override;
    Ptr getChild (const juce::String& name) const override;
    juce::String read (juce::String& text) const override;
    Ptr getParent() const override;
    juce::String getFullPathName() const override;
    Ptr withExtension (const juce::String& extension) const override;
    bool isSameAs (const Ptr& other) const override;

private:
    List locations;
    juce::String displayName;
};

/** Prepares one location folder on its way into a super-root: creates it
    when asked to and reports it when it is missing. */
class LibraryRootLocation : public juce::SingleThreadedReferenceCountedObject
{
public:
    /** Create the folder when it is missing. */
    static constexpr int createWhenMissing = 0x10;

    LibraryRootLocation (LibraryFile::Ptr folder, int flags);

    const LibraryFile::Ptr& getFolder() const noexcept { return folder; }
    int getFlags() const noexcept { return flags; }

private:
    LibraryFile::Ptr folder;
    int flags;
};

} // namespace ovf
