#pragma once

#include <ovf_plugin/store/PluginStore.h>

/** The product's store definition: its three host parameters, its bound
    settings with their defaults and the editor's definition tree. */
class VexamondDefinition : public ovf::StoreDefinitionInitalizer
{
public:
    void initialise (ovf::PluginStore& store) override;
};
