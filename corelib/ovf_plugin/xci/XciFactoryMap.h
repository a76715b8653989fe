#pragma once

#include "XmlComponentInterface.h"

#include <functional>
#include <map>
#include <memory>

namespace ovf
{

/** Creates one widget of a registered type; the caller owns it. */
using XciFactory = std::function<XmlComponentInterface*(const ObjConfig&)>;

/** Widget type names, compared exactly, to the factories that make them. */
using XciFactoryMap = std::map<juce::String, XciFactory>;

/** The module's one registry, created empty on first use and kept while the
    module is loaded. Filled by static registrations; read on the message thread. */
XciFactoryMap& getXciFactoryMap();

/** A later registration of the same name replaces the earlier one. */
void registerXciType (const juce::String& typeName, XciFactory factory);

/** A widget type's registration, run once as the module loads:
        static const ovf::XciRegistration<MyWidget> registration ("my_widget");
    The widget class is constructed from the build context. */
template <typename Widget> struct XciRegistration
{
    explicit XciRegistration (const char* typeName)
    {
        registerXciType (
            typeName, [] (const ObjConfig& config) -> XmlComponentInterface* { return new Widget (config); });
    }
};

} // namespace ovf
