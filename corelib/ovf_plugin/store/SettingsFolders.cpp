#include "SettingsFolders.h"

#include <cstdlib>

namespace ovf
{

namespace
{
const char* const productSubFolder = "Orvane/Vexamond Sola";

/** An absolute path as given; a relative one against the working folder (the
    juce::File constructor would assert on it). */
juce::File fileFromPathText (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

juce::File getUserSettingsFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                      .getChildFile (productSubFolder);

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File getFactorySettingsFolder()
{
    if (const char* overridden = std::getenv ("VEXAMOND_FACTORY_DIR"))
    {
        const auto path = juce::String::fromUTF8 (overridden);

        if (path.isNotEmpty())
            return fileFromPathText (path);
    }

    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile (productSubFolder);
}

} // namespace ovf
