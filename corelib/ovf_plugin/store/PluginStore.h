#pragma once

#include "CriticalThreadValueTree.h"
#include "StorePath.h"
#include "ValueTreeFixation.h"
#include "configuration.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

namespace ovf
{

class PluginStore;
class ParameterRepresentation;

/** What a product gives the framework to fill a new store: the editor's
    definition, the host parameters and the bound settings with their defaults. */
class StoreDefinitionInitalizer
{
public:
    virtual ~StoreDefinitionInitalizer() = default;
    virtual void initialise (PluginStore& store) = 0;
};

/** The per-instance state: one tree with root "store" whose children are, in
    order, "current" (everything presets and the host chunk carry), "config"
    (settings.dat), "definition" (the editor), "status", "alternate" and
    "parameter_info" (the host parameters' descriptions). The store also owns
    the audio thread's mirror of "current". Message thread only. */
class PluginStore
{
public:
    /** Writes the defaults that the filled store's "definition" tree declares
        into the locations they are bound to. The editor layer knows that tree,
        so whoever builds the store above it hands this in. */
    using DefaultsWriter = std::function<void (juce::ValueTree storeRoot)>;

    /** Builds the tree, loads the settings, lets the definition fill the store
        (and deletes it), writes its declared defaults and starts the
        audio-thread mirror. */
    PluginStore (StoreDefinitionInitalizer* definition, MessageFifo& jobFifo2,
                 const DefaultsWriter& writeDeclaredDefaults = {});
    ~PluginStore();

    /** The store's timers run from the end of the instance's construction to
        the start of its teardown. */
    void startTimers();
    void stopTimers();

    juce::ValueTree& getRoot() noexcept { return root; }

    /** The node presets and the host chunk replace; follows such replacements. */
    juce::ValueTree getCurrent() const { return currentBinding.getNode(); }
    juce::ValueTree getConfig() const { return config.getNode(); }
    juce::ValueTree getDefinition() const { return definition; }

    GlobalConfig& getGlobalConfig() noexcept { return config; }
    CriticalThreadValueTree& getAudioThreadMirror() noexcept { return *mirror; }

private:
    juce::ValueTree root {"store"};
    ValueTreeFixation currentBinding;
    GlobalConfig config;
    juce::ValueTree definition, status, alternate;
    std::unique_ptr<CriticalThreadValueTree> mirror;

    JUCE_DECLARE_NON_COPYABLE (PluginStore)
};

/** The representation held in "parameter_info"/<index>["info"], or null; the
    two nodes are created when missing. */
ParameterRepresentation* getParameterRepresentation (juce::ValueTree storeRoot, int index);

} // namespace ovf
