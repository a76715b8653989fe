#pragma once

#include "LibraryEntryList.h"
#include "PresetMetadata.h"
#include "config_library_file.h"

#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/store/StorePath.h>

#include <functional>

namespace ovf
{

class PluginStore;

/** One named kind of saveable state with its preset library: where its
    presets live, how the state leaves and enters the plug-in, how a state
    becomes a preset file and back, which preset was loaded or saved last, and
    who wants to hear that the library changed.

    Message thread only; disk work is synchronous. Operations that can fail
    for the user return an error text, empty on success. */
class ConfigurationTarget
{
public:
    /** Told when the library changed (a save, a file operation, a broadcast
        "notify/refresh_presets"). */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void configurationChanged() = 0;
    };

    /** A listener that runs a function, registered with its target for as
        long as it lives. */
    class RefreshTrigger : public Listener
    {
    public:
        RefreshTrigger (ConfigurationTarget& target, std::function<void()> function);
        ~RefreshTrigger() override;

        /** Calls the function (std::bad_function_call when it is empty). */
        void configurationChanged() override;

    private:
        ConfigurationTarget& target;
        std::function<void()> function;

        JUCE_DECLARE_NON_COPYABLE (RefreshTrigger)
    };

    /** Joins the registry and subscribes "notify/refresh_presets" on the router. */
    ConfigurationTarget (MessageRouter& router, PluginStore& store, const juce::String& displayName,
                         const juce::String& typeTag, const juce::String& instanceTag,
                         const juce::String& extension, juce::Array<ConfigurationTarget*>& registry);
    virtual ~ConfigurationTarget();

    /** True when no location can be written (and when there is none). */
    virtual bool isReadOnly() const;

    /** Tells every listener that the library changed. */
    virtual void refresh() = 0;

    /** The file whose display name is "Default" (ignoring case) directly in a
        location: a writable location's first, else the last read-only one's. */
    virtual LibraryFile::Ptr findDefaultPreset();

    /** A copy of the live state. */
    virtual juce::String getDataFromPlugin (juce::ValueTree& out) = 0;

    /** Makes the state the live one. */
    virtual juce::String sendDataToPlugin (juce::ValueTree state) = 0;

    /** The repairs sendDataToPlugin makes to an incoming state, alone, on a
        private tree: any thread. None by default. */
    virtual void repairIncomingState (juce::ValueTree&) const {}

    /** Where the live state sits in the store. */
    virtual StorePath getStateCursor() = 0;

    /** Reads, checks and applies a preset file; it becomes the current item. */
    juce::String loadPreset (LibraryFile::Ptr file);

    /** Writes the live state as a preset file; the written file becomes the
        current item and the live state takes its name. */
    juce::String savePreset (LibraryFile::Ptr file);

    void loadDefaultPreset();
    void loadPreviousPreset();
    void loadNextPreset();

    void setCurrentItem (LibraryFile::Ptr item);
    LibraryFile::Ptr getCurrentItem() const { return currentItem; }

    /** The metadata of the live state. */
    PresetMetadata getCurrentMetadata();

    /** A preset file's text as a state ready to apply: checked, its "__ident"
        removed and its stored objects rebuilt. */
    juce::String parsePresetText (const juce::String& text, juce::ValueTree& out);

    /** Whether the state's "__ident" names this target's type tag exactly. */
    bool isOwnPresetKind (const juce::ValueTree& state) const;

    /** Gives the state its "__ident", last among its children. */
    void addPresetIdent (juce::ValueTree state) const;

    /** The preset file text of a state (the state itself is not changed). */
    juce::String createPresetText (const juce::ValueTree& state) const;

    /** The next file in library order after the node, or null. */
    LibraryFile::Ptr findNextPresetFrom (LibraryFile::Ptr node);

    /** The next file after the node, or from the library's first file on
        when nothing follows the node (or there is no node); null for an
        empty library. */
    LibraryFile::Ptr findNextPresetWrapping (LibraryFile::Ptr node);

    /** The file before the node in library order, or null at the library's
        first file. */
    LibraryFile::Ptr findPreviousPresetFrom (LibraryFile::Ptr node);

    /** The node's last file, else its last sub-folder's, and so on down. */
    LibraryFile::Ptr findLastPreset (LibraryFile::Ptr node) const;

    const LibraryFile::Ptr& getSuperRoot() const noexcept { return superRoot; }
    const juce::String& getDisplayName() const noexcept { return displayName; }
    const juce::String& getTypeTag() const noexcept { return typeTag; }
    const juce::String& getInstanceTag() const noexcept { return instanceTag; }
    const juce::String& getExtension() const noexcept { return extension; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

protected:
    /** Adds a storage location (in order) to the super-root. */
    void addLocation (const LibraryFile::Ptr& folder, int flags);

    /** Makes the next previous/next step list its folder from disk again. */
    void forgetListedFolder();

    /** The listeners in registration order. */
    const juce::Array<Listener*>& getListeners() const noexcept { return listeners; }

    PluginStore& store;

private:
    /** A save must stay inside one of the target's locations, under a name
        that addresses a file directly in its folder. */
    juce::String checkSaveDestination (const LibraryFile::Ptr& file) const;

    LibraryFile::Ptr superRoot;
    LibraryEntryList entryList;
    juce::Array<Listener*> listeners;
    const juce::String displayName;
    const juce::String typeTag;
    const juce::String instanceTag;
    LibraryFile::Ptr currentItem;
    const juce::String extension;
    juce::Array<ConfigurationTarget*>& registry;
    AutoMessageHandler<MessageRouter> messageHandler;

    JUCE_DECLARE_NON_COPYABLE (ConfigurationTarget)
};

/** The target "plugin_presets": its presets are the whole "/current" node of
    the store, kept in a per-user and a factory location. */
class PluginPresetConfigurationTarget : public ConfigurationTarget
{
public:
    static constexpr int userLocationFlags = 0x16;
    static constexpr int factoryLocationFlags = 0x1;

    PluginPresetConfigurationTarget (MessageRouter& router, PluginStore& store,
                                     juce::Array<ConfigurationTarget*>& registry);

    /** Calls the listeners from the last registered to the first; one that
        removes itself meanwhile does not disturb the walk. */
    void refresh() override;

    juce::String getDataFromPlugin (juce::ValueTree& out) override;

    /** Replaces "/current" by the state with store callbacks held back until
        the parameter nodes are whole again. A state that is not a "current"
        node is refused with an error text and changes nothing. */
    juce::String sendDataToPlugin (juce::ValueTree state) override;

    StorePath getStateCursor() override;

protected:
    /** Makes sure the host parameters' nodes exist in the new state. */
    void rebuildParameterNodes();
};

/** Applies a queued host restore on the message thread through the target's
    apply step; the error text is dropped, as a host restore has nobody to
    show it to. */
void applyQueuedState (void* target, juce::ValueTree& tree);

} // namespace ovf
