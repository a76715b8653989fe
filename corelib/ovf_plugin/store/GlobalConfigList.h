#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

class GlobalConfig;

/** A shared handle on the process-wide list of global configurations, in
    creation order, so that code without a store can reach the settings. The
    list is created by its first handle and deleted with its last; only making,
    copying and dropping handles is guarded, the list itself belongs to the
    message thread. */
class SharedGlobalConfigList
{
public:
    SharedGlobalConfigList();
    SharedGlobalConfigList (const SharedGlobalConfigList&);
    SharedGlobalConfigList& operator= (const SharedGlobalConfigList&) = default;
    ~SharedGlobalConfigList();

    juce::Array<GlobalConfig*>& get() const noexcept { return *list; }
    juce::Array<GlobalConfig*>* operator->() const noexcept { return list; }

    /** The first configuration registered and still alive, or null. */
    GlobalConfig* getFirst() const noexcept { return list->getFirst(); }

private:
    juce::Array<GlobalConfig*>* list;
};

/** Appends a configuration to the process-wide list and keeps the list alive
    until the configuration is unregistered. */
void registerGlobalConfig (GlobalConfig* config);

/** Removes a configuration from the process-wide list and releases the list. */
void unregisterGlobalConfig (GlobalConfig* config);

} // namespace ovf
