/*
 * Assembles one instance's state tree in a fixed order: the settings join the process-wide list,
 * the definition fills the tree, the declared defaults follow, and the mirror is built last from
 * the result. Teardown takes the settings off that list before the members go.
 */
#include "PluginStore.h"

#include "../interthread/parameters.h"

namespace ovf
{

PluginStore::PluginStore (StoreDefinitionInitalizer* definitionObject, MessageFifo& jobFifo2,
                          const DefaultsWriter& writeDeclaredDefaults)
    : currentBinding (StorePath (root, "/current")), config (StorePath (root, "/config"))
{
    // Owned from here on, so the object is deleted when the constructor ends, even if a later step
    // throws.
    const std::unique_ptr<StoreDefinitionInitalizer> owned (definitionObject);

    registerGlobalConfig (&config);

    definition = root.getOrCreateChildWithName ("definition", nullptr);
    status = root.getOrCreateChildWithName ("status", nullptr);
    alternate = root.getOrCreateChildWithName ("alternate", nullptr);

    if (owned != nullptr)
        owned->initialise (*this);

    // Every declared attribute default goes into the location its binding
    // names, before the audio thread's mirror copies "/current".
    if (writeDeclaredDefaults != nullptr)
        writeDeclaredDefaults (root);

    mirror = std::make_unique<CriticalThreadValueTree> (StorePath (root, "/current"), jobFifo2);
}

void PluginStore::startTimers()
{
    mirror->startSending();
    config.startTimer (GlobalConfig::timerPeriodMs);
}

void PluginStore::stopTimers()
{
    mirror->stopSending();
    config.stopTimer();
}

PluginStore::~PluginStore()
{
    unregisterGlobalConfig (&config);
    mirror.reset();
}

ParameterRepresentation* getParameterRepresentation (juce::ValueTree storeRoot, int index)
{
    auto info = storeRoot.getOrCreateChildWithName ("parameter_info", nullptr)
                    .getOrCreateChildWithName (juce::String (index), nullptr);
    // A missing "info" property holds no object, and the cast turns that, or an object of another
    // class, into null.
    return dynamic_cast<ParameterRepresentation*> (info.getProperty ("info").getObject());
}

} // namespace ovf
