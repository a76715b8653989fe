/*
 * Registers the container under its type name during static initialisation.
 */
#include "VexamondContainer.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondContainer> registration ("VexamondContainer");
}
