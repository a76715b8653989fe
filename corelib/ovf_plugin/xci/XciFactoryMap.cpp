#include "XciFactoryMap.h"

namespace ovf
{

XciFactoryMap& getXciFactoryMap()
{
    // Deliberately never destroyed: registrations of other translation units
    // may run before or after this one's static objects.
    static auto* map = new XciFactoryMap();
    return *map;
}

void registerXciType (const juce::String& typeName, XciFactory factory)
{
    getXciFactoryMap()[typeName] = std::move (factory);
}

} // namespace ovf
