#include "NamedResources.h"

#include <BinaryData.h>

#include <cstring>

namespace vexamond
{

const char* getNamedResource (const char* name, int& size)
{
    size = 0;
    if (name == nullptr || *name == 0)
        return nullptr;

    // The generated lookup compares only a hash of the name, so another name
    // with the same hash would get a resource it does not own.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (std::strcmp (BinaryData::namedResourceList[i], name) == 0)
            return BinaryData::getNamedResource (name, size);

    return nullptr;
}

} // namespace vexamond
