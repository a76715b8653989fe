#include "SettingsFolders.h"

#include "ErrorReporting.h"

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

/** Says once that the folder cannot be created, not at every attempt; a
    folder that could be created since is reported again when it fails anew. */
void noteCreationResult (const juce::File& folder, const juce::Result& result)
{
    static juce::CriticalSection lock;
    static juce::String reported;

    {
        const juce::ScopedLock sl (lock);
        const auto path = result.wasOk() ? juce::String() : folder.getFullPathName();

        if (reported == path)
            return;

        reported = path;
    }

    if (result.failed())
        reportSystemError (errorLevelError, "corelib\\ovf_core\\utils\\SettingsFolders", __LINE__,
                           "Could not create the settings folder " + folder.getFullPathName() + ": " +
                               result.getErrorMessage() + ". Settings and presets cannot be saved.");
}
} // namespace

juce::File getUserSettingsLocation()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (productSubFolder);
}

juce::File getUserSettingsFolder()
{
    const auto folder = getUserSettingsLocation();

    if (! folder.isDirectory())
        noteCreationResult (folder, folder.createDirectory());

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
