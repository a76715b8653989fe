#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** Where the per-user settings folder is (settings.dat, orvane.log, the
    default user library): the user's application-data folder plus
    "Orvane/Vexamond Sola". Found, not created. */
juce::File getUserSettingsLocation();

/** The per-user settings folder, created when missing, each time it is asked
    for. A folder that cannot be created is reported once; it is still the
    answer, so that what was to be written there fails rather than landing
    somewhere else. */
juce::File getUserSettingsFolder();

/** The all-users folder that holds the factory library: the environment
    variable VEXAMOND_FACTORY_DIR when set, otherwise the common
    application-data folder plus "Orvane/Vexamond Sola". Never created here:
    a missing one simply means there are no factory presets. */
juce::File getFactorySettingsFolder();

} // namespace ovf
