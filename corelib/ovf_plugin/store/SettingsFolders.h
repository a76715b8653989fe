#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** The per-user settings folder (settings.dat, orvane.log, the default user
    library): the user's application-data folder plus "Orvane/Vexamond Sola".
    Created when missing, each time it is asked for. */
juce::File getUserSettingsFolder();

/** The all-users folder that holds the factory library: the environment
    variable VEXAMOND_FACTORY_DIR when set, otherwise the common
    application-data folder plus "Orvane/Vexamond Sola". Never created here:
    a missing one simply means there are no factory presets. */
juce::File getFactorySettingsFolder();

} // namespace ovf
