/*
 * Writes tagged, time-stamped lines to an opt-in log in the user's settings folder. Construction
 * checks once whether an existing log is read-only and reports that through the system error path,
 * not in the log itself. debug adds a prefix and goes through write, whereas debugLog passes its
 * text to the DebugLog singleton.
 */
#include "PluginLogs.h"

#include "DebugLog.h"
#include "ErrorReporting.h"
#include "SettingsFolders.h"

#include <sys/stat.h>

namespace ovf
{

namespace
{
/** Read-only means no write permission for the owner: asking for write access
    instead would always succeed for root. */
bool isReadOnly (const juce::File& file)
{
    struct stat info;
    // A failed stat, as for a missing file, counts as not read-only, so no warning follows.
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (PluginLogs)

PluginLogs::PluginLogs() : PluginLogs (getDefaultFile()) {}

PluginLogs::PluginLogs (const juce::File& file, LogClock clockToUse)
    : logFile (file), clock (std::move (clockToUse))
{
    // A read-only log stays enabled; its lines are simply lost.
    if (logFile.isEnabled() && isReadOnly (file))
        reportSystemError (errorLevelError, "corelib\\ovf_core\\utils\\ovf", 67,
                           "Warning: No write access to " + file.getFullPathName() +
                               ". You may want to check that this folder exists and the permissions are "
                               "correct.  The plugin will need to write to this location to save presets.");
}

PluginLogs::~PluginLogs()
{
    clearSingletonInstance();
}

juce::File PluginLogs::getDefaultFile()
{
    return getUserSettingsLocation().getChildFile ("orvane.log");
}

void PluginLogs::write (const juce::String& tag, const juce::String& text)
{
    if (! logFile.isEnabled())
        return;

    // The clock is read under the lock too, so time stamps follow the order of the lines.
    const juce::ScopedLock sl (lock);
    logFile.append (LogFile::formatTimeStamp (clock.now()) + ":[" + tag + "|] " + text + "\n");
}

void PluginLogs::debug (const juce::String& tag, const juce::String& text)
{
    write (tag, " DEBUG: " + text);
}

void PluginLogs::debugLog (const char* function, const juce::String& text)
{
    // JUCE's getInstance can return null, for example when called again during construction; the
    // text is then dropped.
    if (auto* log = DebugLog::getInstance())
        log->write (function, text);
}

juce::File PluginLogs::getDebugLogFile()
{
    return DebugLog::getDefaultFile();
}

} // namespace ovf
