/*
 * Registers the panel class under its type name during static initialisation.
 */
#include "VexamondPanel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondPanel> registration ("vxpanel");
}
