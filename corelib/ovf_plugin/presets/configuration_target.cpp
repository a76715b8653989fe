/*
 * Moves plug-in state between the live store and preset files, and walks the preset library for
 * the next, previous and default file. A load passes the file's text through parsePresetText and
 * hands the resulting tree to sendDataToPlugin; a save goes from getDataFromPlugin through
 * createPresetText to disk. The base class keeps the library, the current item and the listeners,
 * while the derived target supplies the locations, the store access and refresh. The walks start
 * from the current item and share one kept folder listing, which refresh must drop once the
 * library has changed.
 */
#include "configuration_target.h"

#include "../../ovf_core/utils/Serializable.h"

#include "CurrentPresetWatcher.h"
#include "LibraryPath.h"
#include "PresetFile.h"

#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_core/utils/ProductDescription.h>
#include <ovf_plugin/interthread/parameters.h>
#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/PluginStore.h>
#include <ovf_plugin/xci/ParameterNodes.h>

namespace ovf
{

namespace
{
const char* const sourceName = "corelib\\ovf_plugin\\presets\\configuration_target";

const char* const textNoPreset = "No preset(s)";
const char* const textOutsideLibrary = "A preset can only be saved inside its library.";
const char* const textNotAState = "Only a whole plug-in state can be applied.";

/** How far findLastPreset follows the last sub-folder down. */
constexpr int maxDescents = 50;

/** Stored objects travel as typed "serialized_object" subtrees: rebuilt as
    live objects when a state is read, written back when it is saved. */
bool rebuildStoredObjects (juce::ValueTree& state)
{
    return Serializable::createFromValueTree (state);
}

juce::ValueTree withStoredObjectsWritten (const juce::ValueTree& state)
{
    return Serializable::toValueTree (state);
}

/** Files are what navigation stops at; folders, and location folders that
    are missing, are passed through. */
bool isLoadable (const LibraryFile::Ptr& node)
{
    // The null test comes first because findPreviousPresetFrom passes in the parent of the node it
    // climbed from, which is null above the root.
    return node != nullptr && ! node->isDirectory() && node->exists();
}
} // namespace

//==============================================================================
ConfigurationTarget::RefreshTrigger::RefreshTrigger (ConfigurationTarget& targetToUse,
                                                     std::function<void()> f)
    : target (targetToUse), function (std::move (f))
{
    // The target keeps a raw pointer to this object and the destructor calls back into the target,
    // so the target must outlive its triggers.
    target.addListener (this);
}

ConfigurationTarget::RefreshTrigger::~RefreshTrigger()
{
    target.removeListener (this);
}

void ConfigurationTarget::RefreshTrigger::configurationChanged()
{
    function();
}

//==============================================================================
ConfigurationTarget::ConfigurationTarget (MessageRouter& router, PluginStore& storeToUse,
                                          const juce::String& name, const juce::String& type,
                                          const juce::String& instance, const juce::String& fileExtension,
                                          juce::Array<ConfigurationTarget*>& targetRegistry)
    : store (storeToUse), superRoot (new LibrarySuperRoot ("root")), displayName (name), typeTag (type),
      instanceTag (instance), extension (fileExtension), registry (targetRegistry), messageHandler (router)
{
    // The registry holds a plain pointer and is used again in the destructor, so the array must
    // outlive the target.
    registry.add (this);
    messageHandler.addHandler (MessageNames::notifyRefreshPresets, [this] (const Msg&) { refresh(); });
}

ConfigurationTarget::~ConfigurationTarget()
{
    // The location folders name the super-root as their parent: the list is
    // emptied so that the two let go of each other.
    if (auto* root = dynamic_cast<LibrarySuperRoot*> (superRoot.get()))
        root->clearLocations();

    registry.removeAllInstancesOf (this);
    currentItem = nullptr;
    entryList.clear();
}

void ConfigurationTarget::addLocation (const LibraryFile::Ptr& folder, int flags)
{
    // The location object is needed just for this call: it prepares the folder according to the
    // flags, and the super-root then takes the folder from it.
    juce::ReferenceCountedObjectPtr<LibraryRootLocation> location (new LibraryRootLocation (folder, flags));

    if (auto* root = dynamic_cast<LibrarySuperRoot*> (superRoot.get()))
        root->addLocation (*location);
}

bool ConfigurationTarget::isReadOnly() const
{
    LibraryFile::List locations;
    superRoot->getChildFolders (locations);

    // One writable location is enough to answer false; with no locations the loop never runs and
    // the answer is true.
    for (auto* location : locations)
        if (! location->isReadOnly())
            return false;

    return true;
}

LibraryFile::Ptr ConfigurationTarget::findDefaultPreset()
{
    LibraryFile::List locations;
    superRoot->getChildFolders (locations);
    LibraryFile::Ptr readOnlyMatch;

    for (auto* location : locations)
    {
        LibraryFile::List files;
        location->getChildFiles (files, extension);

        for (auto* file : files)
        {
            if (! file->getDisplayName().equalsIgnoreCase ("Default"))
                continue;

            // A match in a writable location ends the search at once, so a user's own "Default"
            // wins over a factory one wherever the two stand in the list. A read-only match is
            // just remembered, and a later one replaces it.
            if (! location->isReadOnly())
                return file;

            readOnlyMatch = file;
        }
    }

    return readOnlyMatch;
}

juce::String ConfigurationTarget::loadPreset (LibraryFile::Ptr file)
{
    if (file == nullptr)
        return textNoPreset;

    juce::String text;
    auto error = file->read (text);

    if (error.isNotEmpty())
        return error;

    juce::ValueTree state;
    error = parsePresetText (text, state);

    if (error.isNotEmpty())
        return error;

    // The file's name is the preset's name, whatever the file says inside.
    PresetMetadata (state).setName (file->getDisplayName());
    // The name has to be set before this call, while the tree is still private; afterwards it may
    // be the live state.
    sendDataToPlugin (state);
    currentItem = file;
    return {};
}

juce::String ConfigurationTarget::savePreset (LibraryFile::Ptr file)
{
    if (file == nullptr)
        return textNoPreset;

    juce::ValueTree state;

    // The tree received here is a copy, so giving it the new name below leaves the live state
    // alone if the save fails later.
    if (getDataFromPlugin (state).isNotEmpty())
        return "getDataFromPlugin()";

    const auto name = file->getDisplayName();
    PresetMetadata (state).setName (name);

    auto destination = file->withExtension (extension);
    auto error = checkSaveDestination (destination);

    if (error.isNotEmpty())
        return error;

    error = destination->write (createPresetText (state));

    if (error.isNotEmpty())
        return error;

    // Set before refresh, so that listeners asking for the current item already get the saved
    // file. The live state is renamed after the write has succeeded, so a failed save keeps its
    // old name.
    currentItem = destination;
    refresh();
    getCurrentMetadata().setName (name);
    return {};
}

juce::String ConfigurationTarget::checkSaveDestination (const LibraryFile::Ptr& file) const
{
    if (file == nullptr)
        return textOutsideLibrary;

    // Tested apart from the steps below so that a bad file name gets its own error text instead of
    // the general one about the library.
    auto error = checkLibraryItemName (file->getName());

    if (error.isNotEmpty())
        return error;

    LibraryFile::List locations;
    superRoot->getChildFolders (locations);
    const auto path = file->getFullPathName();

    for (auto* location : locations)
    {
        // The trailing separator keeps a sibling with a longer name out: "/lib/main2/a.preset"
        // starts with "/lib/main" but not with "/lib/main/".
        const auto folderPath = juce::File::addTrailingSeparator (location->getFullPathName());

        if (! path.startsWith (folderPath))
            continue;

        // Every step below the location must name an item in its folder: a
        // ".." would climb back out of it.
        const auto steps = juce::StringArray::fromTokens (path.substring (folderPath.length()),
                                                          juce::File::getSeparatorString(), {});
        // For location "/lib/main", the path "/lib/main/Bass/a.preset" gives the steps "Bass" and
        // "a.preset" and passes, while "/lib/main/../a.preset" gives ".." and is refused. A
        // doubled separator gives an empty step, which is refused too. No steps at all means the
        // path is the location itself.
        bool inside = ! steps.isEmpty();

        for (const auto& step : steps)
            inside = inside && checkLibraryItemName (step).isEmpty();

        if (inside)
            return {};
    }

    return textOutsideLibrary;
}

// Does nothing when no default exists, and drops the error text when the file fails to load.
void ConfigurationTarget::loadDefaultPreset()
{
    if (auto file = findDefaultPreset())
        loadPreset (file);
}

// Walks depth first: into a folder's first entry, else to the next sibling, else up until an
// ancestor has one. With a folder F holding x and y, followed by a file b, the walk from F gives
// x, then y, then climbs to F and gives b. Empty folders are stepped past.
LibraryFile::Ptr ConfigurationTarget::findNextPresetFrom (LibraryFile::Ptr node)
{
    while (node != nullptr)
    {
        const auto entries = LibraryEntryList::listEntries (node, extension);

        if (! entries.isEmpty())
        {
            node = entries.getFirst();
        }
        else
        {
            auto next = entryList.getEntryBeside (node, 1, extension);

            while (next == nullptr)
            {
                node = node->getParent();

                if (node == nullptr)
                    return nullptr;

                // After a climb the parent's sibling is asked for, not the parent's entries:
                // listing those would enter the folder just left and never end.
                next = entryList.getEntryBeside (node, 1, extension);
            }

            node = next;
        }

        if (isLoadable (node))
            return node;
    }

    return nullptr;
}

LibraryFile::Ptr ConfigurationTarget::findLastPreset (LibraryFile::Ptr node) const
{
    for (int descents = 0; node != nullptr; ++descents)
    {
        LibraryFile::List files;
        node->getChildFiles (files, extension);

        if (! files.isEmpty())
            return files.getLast();

        // The files of this level have been looked at already, so 50 descents examine up to 51
        // levels, the starting node included, before giving up. The limit ends the walk in a
        // folder chain that loops back on itself.
        if (descents == maxDescents)
            return nullptr;

        LibraryFile::List folders;
        node->getChildFolders (folders);
        node = folders.getLast();
    }

    return nullptr;
}

LibraryFile::Ptr ConfigurationTarget::findNextPresetWrapping (LibraryFile::Ptr node)
{
    LibraryFile::Ptr next;

    if (node != nullptr)
        next = findNextPresetFrom (node);

    // Past the end of the library (or with nothing loaded yet): from the top.
    if (next == nullptr)
    {
        LibraryFile::List locations;
        superRoot->getChildFolders (locations);

        // Starting at the first location is enough, since the walk goes on to the following
        // locations when it is empty. In a library with a single file, that file is its own
        // successor.
        if (! locations.isEmpty())
            next = findNextPresetFrom (locations.getFirst());
    }

    return next;
}

// Mirrors findNextPresetFrom: takes the sibling before the node and goes down through last
// entries, else climbs to the parent. With a folder F holding x and y, followed by a file b, the
// walk from b gives y, then x, then climbs to F and looks before it.
LibraryFile::Ptr ConfigurationTarget::findPreviousPresetFrom (LibraryFile::Ptr node)
{
    while (node != nullptr)
    {
        if (auto previous = entryList.getEntryBeside (node, -1, extension))
        {
            node = previous;

            for (auto entries = LibraryEntryList::listEntries (node, extension); ! entries.isEmpty();
                 entries = LibraryEntryList::listEntries (node, extension))
                node = entries.getLast();
        }
        else
        {
            // The first file of the library has no predecessor.
            node = node->getParent();
        }

        if (isLoadable (node))
            return node;
    }

    return nullptr;
}

void ConfigurationTarget::loadNextPreset()
{
    auto candidate = findNextPresetWrapping (currentItem);
    // Kept as a second stop besides the current item: if that item has been deleted or moved, the
    // walk never meets it and would otherwise circle through failing files forever. Nodes are
    // compared with isSameAs because each listing makes new objects for the same files.
    const auto firstFailure = candidate;

    // A file that does not load is stepped over as if it were not there. The
    // walk wraps, so it ends at the current item (whose state is kept as it
    // is) or, without one, after a whole round of files that all fail.
    while (candidate != nullptr && loadPreset (candidate).isNotEmpty())
    {
        candidate = findNextPresetWrapping (candidate);

        if (candidate == nullptr || candidate->isSameAs (firstFailure) ||
            (currentItem != nullptr && candidate->isSameAs (currentItem)))
            return;
    }
}

void ConfigurationTarget::loadPreviousPreset()
{
    // Without a current item the walk starts at the library's last file.
    auto candidate =
        currentItem == nullptr ? findLastPreset (superRoot) : findPreviousPresetFrom (currentItem);

    // A file that does not load is stepped over; the first file of the
    // library ends the walk.
    while (candidate != nullptr && loadPreset (candidate).isNotEmpty())
        candidate = findPreviousPresetFrom (candidate);
}

void ConfigurationTarget::forgetListedFolder()
{
    entryList.clear();
}

void ConfigurationTarget::setCurrentItem (LibraryFile::Ptr item)
{
    currentItem = std::move (item);
}

// The cursor is taken anew on each call because sendDataToPlugin replaces the live node, and
// metadata fetched earlier may still belong to the old one.
PresetMetadata ConfigurationTarget::getCurrentMetadata()
{
    CurrentPresetWatcher watcher (getStateCursor());
    return watcher.getMetadata();
}

juce::String ConfigurationTarget::parsePresetText (const juce::String& text, juce::ValueTree& out)
{
    juce::ValueTree state;
    const auto error = PresetFile::parse (text, state);

    if (error.isNotEmpty())
        return error;

    // Has to run before the "__ident" children are removed, as it reads the type tag from one. A
    // mismatch is reported but does not stop the load.
    if (! isOwnPresetKind (state))
        reportSystemError (errorLevelError, sourceName, 488,
                           "File does not appear to be the right kind of preset.  Will try and load anyway.");

    // Looks the child up again after each removal, so a file with several "__ident" children loses
    // them all and none reaches the live state.
    for (auto ident = state.getChildWithName (PresetFile::identType); ident.isValid();
         ident = state.getChildWithName (PresetFile::identType))
        state.removeChild (ident, nullptr);

    if (! rebuildStoredObjects (state))
        return "Could not decode data (deserializeValueTree).";

    // Assigned last, so the caller's tree is untouched when an error text is returned.
    out = state;
    return {};
}

bool ConfigurationTarget::isOwnPresetKind (const juce::ValueTree& state) const
{
    const auto ident = state.getChildWithName (PresetFile::identType);
    return ident.isValid() && ident.getProperty (PresetFile::typeTagProperty).toString() == typeTag;
}

// The by-value parameter is still a handle to the caller's node, so the ident appears in the
// caller's tree.
void ConfigurationTarget::addPresetIdent (juce::ValueTree state) const
{
    PresetFile::setIdent (state, typeTag, instanceTag, getProduct().name);
}

juce::String ConfigurationTarget::createPresetText (const juce::ValueTree& state) const
{
    auto copy = withStoredObjectsWritten (state);
    addPresetIdent (copy);
    return PresetFile::toText (copy);
}

void ConfigurationTarget::addListener (Listener* listener)
{
    // A listener added twice is kept once, so it is called once per refresh.
    listeners.addIfNotAlreadyThere (listener);
}

void ConfigurationTarget::removeListener (Listener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

//==============================================================================
PluginPresetConfigurationTarget::PluginPresetConfigurationTarget (MessageRouter& router,
                                                                  PluginStore& storeToUse,
                                                                  juce::Array<ConfigurationTarget*>& registry)
    : ConfigurationTarget (router, storeToUse, "Plugin Presets", getProduct().name + "_plugin_presets",
                           "plugin_presets", "preset", registry)
{
    const auto config = store.getConfig();
    const auto root = getSuperRoot();

    // The user location comes first, so wrapping navigation starts there. Its flags 0x16 contain
    // createWhenMissing (0x10), so a missing user folder is created; the factory flags 0x1 do not,
    // so that folder is left as found.
    addLocation (new LibraryDiskFile (expandLibraryPathVariables ({"$USER_LIBRARY_DIR/Presets/main", config}),
                                      "User Presets", root, true),
                 userLocationFlags);
    addLocation (
        new LibraryDiskFile (expandLibraryPathVariables ({"$FACTORY_LIBRARY_DIR/Presets/main", config}),
                             "Factory Presets", root, true),
        factoryLocationFlags);
}

void PluginPresetConfigurationTarget::refresh()
{
    // The library changed: the folder that previous/next keeps may be stale.
    forgetListedFolder();

    // A reference, not a copy, so size() follows removals made during the calls. With three
    // listeners, if the call at index 2 removes two of them, the next index 1 is clamped to 0 and
    // the remaining one is still called; if it removes all three, the clamp gives -1 and the walk
    // ends.
    const auto& all = getListeners();

    for (int i = all.size() - 1; i >= 0; --i)
    {
        // A listener may remove itself (or others) while it is called.
        i = juce::jmin (i, all.size() - 1);

        if (i < 0)
            break;

        all.getUnchecked (i)->configurationChanged();
    }
}

juce::String PluginPresetConfigurationTarget::getDataFromPlugin (juce::ValueTree& out)
{
    const auto current = store.getCurrent();

    if (! current.isValid())
        return textNotAState;

    out = current.createCopy();
    return {};
}

juce::String PluginPresetConfigurationTarget::sendDataToPlugin (juce::ValueTree state)
{
    // Anything else in place of "/current" would leave the store without it.
    if (! state.isValid() || ! state.hasType (PresetFile::stateType))
        return textNotAState;

    auto old = store.getCurrent();

    // A ValueTree node can have just one parent, so a tree that already sits in another one, or is
    // the live node itself, is copied before it goes into the store.
    if (state.getParent().isValid() || state == old)
        state = state.createCopy();

    // The parameter nodes are rebuilt inside the change, before the held-back store callbacks run,
    // so listeners do not see a state that lacks them.
    if (! applyStoreChange (old, state, [this] { rebuildParameterNodes(); }))
        return textNotAState;

    restoreParameterMetadata (store.getRoot());
    return {};
}

StorePath PluginPresetConfigurationTarget::getStateCursor()
{
    return StorePath (store.getRoot(), "/current");
}

void PluginPresetConfigurationTarget::rebuildParameterNodes()
{
    auto root = store.getRoot();

    // An index without a representation gives null and is skipped.
    for (int index = 0; index < PluginParameterDatabase::numParameters; ++index)
        if (auto* representation = getParameterRepresentation (root, index))
            ensureParameterStoreNode (root, *representation);
}

//==============================================================================
void applyQueuedState (void* target, juce::ValueTree& tree)
{
    // The cast is right only if the pointer was a ConfigurationTarget* when it became void*; a
    // pointer to a derived class must be converted to the base first.
    static_cast<ConfigurationTarget*> (target)->sendDataToPlugin (tree);
}

} // namespace ovf
