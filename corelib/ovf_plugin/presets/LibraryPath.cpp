#include "LibraryPath.h"

#include <ovf_core/utils/SettingsFolders.h>

namespace ovf
{

juce::String getUserLibraryDirectory (const juce::ValueTree& config)
{
    const auto setting =
        config.isValid() ? config.getProperty ("library_directory").toString() : juce::String();

    if (setting.isNotEmpty())
        return setting;

    return getUserSettingsFolder().getChildFile ("Library").getFullPathName();
}

juce::File expandLibraryPathVariables (const LibraryPath& path)
{
    auto text = path.text;

    // Each folder is looked up only when its variable is used: asking for the
    // per-user folder creates it.
    if (text.contains ("$USER_LIBRARY_DIR"))
        text = text.replace ("$USER_LIBRARY_DIR", getUserLibraryDirectory (path.config));

    if (text.contains ("$CONFIG_DIR"))
        text = text.replace ("$CONFIG_DIR", getUserSettingsFolder().getFullPathName());

    if (text.contains ("$FACTORY_DIR"))
        text = text.replace ("$FACTORY_DIR", getFactorySettingsFolder().getFullPathName());

    if (text.contains ("$FACTORY_LIBRARY_DIR"))
        text = text.replace ("$FACTORY_LIBRARY_DIR",
                             getFactorySettingsFolder().getChildFile ("Library").getFullPathName());

    if (text.isEmpty())
        return {};

    // A relative setting resolves against the working folder, as juce::File
    // would, without its debug assertion.
    return juce::File::getCurrentWorkingDirectory().getChildFile (text);
}

} // namespace ovf
