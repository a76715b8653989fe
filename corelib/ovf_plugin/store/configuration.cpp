#include "configuration.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../../ovf_core/utils/Serializable.h"
#include "../../ovf_core/utils/SettingsFolders.h"
#include "../../ovf_core/utils/UntrustedXml.h"
#include "ApplyStoreChange.h"

#include <sys/stat.h>

namespace ovf
{

namespace
{
const char* const sourceFile = "corelib\\ovf_plugin\\store\\configuration";
} // namespace

GlobalConfig::GlobalConfig (const StorePath& configPath)
    : fixation (configPath), file (getUserSettingsFolder().getChildFile ("settings.dat"))
{
    reload();

    fixation.addChildAddedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { markDirty(); });
    fixation.addChildRemovedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { markDirty(); });
    fixation.addChildOrderChangedFunction ([this] (juce::ValueTree&) { markDirty(); });
    fixation.addPropertyChangedFunction ([this] (juce::ValueTree&, const juce::Identifier&) { markDirty(); });
}

GlobalConfig::~GlobalConfig()
{
    if (dirty)
        save();

    stopTimer();
}

GlobalConfig::FileVersion GlobalConfig::readFileVersion() const
{
    struct stat info;

    if (file.getFullPathName().isEmpty() || ::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return {(juce::int64) info.st_mtim.tv_sec * 1000000000 + (juce::int64) info.st_mtim.tv_nsec,
            (juce::uint64) info.st_ino, (juce::int64) info.st_size};
}

bool GlobalConfig::fileChanged() const
{
    const auto current = readFileVersion();
    return current != recorded && ! (damagedReported && current == damaged);
}

void GlobalConfig::recordModificationTime()
{
    recorded = readFileVersion();
}

void GlobalConfig::report (int level, int line, const juce::String& text)
{
    reportSystemError (level, sourceFile, line, text);
}

void GlobalConfig::reportDamagedFile (int line)
{
    // A damaged file stays damaged until someone writes it again: say so once
    // for each version of it, not at every tick.
    const auto version = readFileVersion();

    if (damagedReported && version == damaged)
        return;

    damaged = version;
    damagedReported = true;
    report (errorLevelError, line, "Error reading file " + file.getFullPathName() + ". Invalid format.");
}

bool GlobalConfig::keepDamagedFile() const
{
    // Only the version that was found damaged, and only once: the save that
    // follows replaces it, and one copy beside the file is all that is kept.
    if (! damagedReported || readFileVersion() != damaged)
        return true;

    return file.copyFileTo (getDamagedFileCopy());
}

void GlobalConfig::reload()
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    auto xml = UntrustedXml::parse (file.loadFileAsString());

    // Any other root would take the place of "config" in the store.
    if (xml == nullptr || ! xml->hasTagName ("config"))
    {
        reportDamagedFile (74);
        return;
    }

    auto loaded = juce::ValueTree::fromXml (*xml);

    // An object that cannot be rebuilt costs only itself: every other setting
    // is taken, and the damaged file is kept aside before it is overwritten.
    if (! Serializable::deserializeValueTree (loaded))
        reportDamagedFile (81);

    Serializable::removeSerializedNodes (loaded);
    applyStoreChange (fixation.getNode(), loaded);
    recordModificationTime();
}

void GlobalConfig::save()
{
    auto xml = Serializable::toValueTree (fixation.getNode()).createXml();

    if (xml == nullptr)
    {
        report (errorLevelSerious, 94, "Serious Error");
        return;
    }

    // UTF-8 with the XML declaration, lines wrapped at 60 characters and
    // "\r\n" line ends: JUCE's default text format.
    if (! keepDamagedFile() || ! xml->writeTo (file))
        report (errorLevelError, 97, "Could not write to configuration file " + file.getFullPathName());

    dirty = false;
    recordModificationTime();
}

void GlobalConfig::timerCallback()
{
    // A local change wins over a simultaneous change on disk.
    if (fileChanged() && ! dirty)
        reload();

    if (dirty)
        save();
}

void GlobalConfig::set (const juce::Identifier& name, const juce::var& value)
{
    getNode().setProperty (name, value, nullptr);
}

void GlobalConfig::setDefault (const juce::Identifier& name, const juce::var& value)
{
    auto node = fixation.getNode();

    if (! node.hasProperty (name))
        node.setProperty (name, value, nullptr);
}

} // namespace ovf
