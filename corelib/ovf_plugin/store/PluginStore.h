#pragma once

#include "CriticalThreadValueTree.h"
#include "StorePath.h"

#include <juce_data_structures/juce_data_structures.h>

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

/** The per-instance state: one tree with root "store" whose "current" child is
    everything presets and the host chunk carry. */
class PluginStore
{
public:
    PluginStore (StoreDefinitionInitalizer* definition, MessageFifo& jobFifo2);
    ~PluginStore();

    juce::ValueTree& getRoot() noexcept { return root; }
    juce::ValueTree getCurrent() const { return root.getChildWithName ("current"); }
    juce::ValueTree getConfig() const { return root.getChildWithName ("config"); }
    juce::ValueTree getDefinition() const { return definition; }

    CriticalThreadValueTree& getAudioThreadMirror() noexcept { return *mirror; }

private:
    juce::ValueTree root { "store" };
    juce::ValueTree definition, status, alternate;
    std::unique_ptr<CriticalThreadValueTree> mirror;
};

/** The representation held in "parameter_info"/<index>["info"], or null. */
ParameterRepresentation* getParameterRepresentation (juce::ValueTree storeRoot, int index);

} // namespace ovf
