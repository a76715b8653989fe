#include "ProbeWidget.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

static const ovf::XciRegistration<ProbeWidget> probeRegistration ("test_probe");
static const ovf::XciRegistration<VerticalBarProbe> verticalBarRegistration ("test_vertical_bar");
