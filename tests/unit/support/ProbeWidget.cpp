/*
 * Static objects register both probe widget types under their names at program start-up.
 */
#include "ProbeWidget.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

static const ovf::XciRegistration<ovftest::ProbeWidget> probeRegistration ("test_probe");
static const ovf::XciRegistration<ovftest::VerticalBarProbe> verticalBarRegistration ("test_vertical_bar");
