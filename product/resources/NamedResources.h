#pragma once

namespace vexamond
{

/** The product's embedded resource of that name ("background_png" ...): its
    data and size, or null with size 0 for an unknown, empty or null name. */
const char* getNamedResource (const char* name, int& size);

} // namespace vexamond
