#pragma once

#include <ovf_plugin/store/PluginStore.h>

/** The product's store definition: writes the editor's definition tree,
    declaring on the way the three host parameters (on the knobs) and the
    input-routing settings with their defaults. */
class VexamondDefinition : public ovf::StoreDefinitionInitalizer
{
public:
    void initialise (ovf::PluginStore& store) override;
};
