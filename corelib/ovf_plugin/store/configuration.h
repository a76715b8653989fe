#pragma once

#include "GlobalConfigList.h"
#include "ValueTreeFixation.h"

#include <juce_events/juce_events.h>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{

/** Keeps the store's "/config" node equal to settings.dat in the per-user
    settings folder: reloads the file when another instance or program changed
    it, and saves it when the settings changed here. Every 500 ms a change on
    disk is taken over unless this instance has unsaved changes of its own,
    which then overwrite the file. Message thread only. */
class GlobalConfig : public AlignedTimer
{
public:
    /** Binds to the path (creating "config") and loads settings.dat; the owner
        starts the timer once the store is built. */
    explicit GlobalConfig (const StorePath& configPath);

    /** Saves unsaved changes. */
    ~GlobalConfig() override;

    /** Replaces "/config" with the file's content; a missing file changes
        nothing. Damage is reported once per version of the file: a file that
        is not a settings document leaves "/config" as it was, while stored
        objects that cannot be rebuilt are left out and every other setting
        is taken. */
    void reload();

    /** Writes "/config" to the file; clears the dirty flag even when the
        write fails, so a failing disk is not retried until the next change.
        A file found damaged is first copied to getDamagedFileCopy(), and not
        overwritten when that fails. */
    void save();

    /** True when the file on disk is not the version last loaded or saved here
        (and not the damaged version already reported). */
    bool fileChanged() const;

    /** Remembers the file's current version as the one this instance knows. */
    void recordModificationTime();

    void timerCallback() override;

    /** Writes a setting; listeners hear of it only when the value changed. */
    void set (const juce::Identifier& name, const juce::var& value);

    /** Writes a setting only when it is missing. */
    void setDefault (const juce::Identifier& name, const juce::var& value);

    juce::ValueTree getNode() const { return fixation.getNode(); }
    const juce::File& getFile() const noexcept { return file; }

    /** settings.dat.damaged beside the file: the last damaged version seen. */
    juce::File getDamagedFileCopy() const { return file.getSiblingFile (file.getFileName() + ".damaged"); }
    bool isDirty() const noexcept { return dirty; }

    /** Milliseconds since 1970 of the version last loaded or saved; 0 for none. */
    juce::int64 getRecordedModificationTime() const noexcept { return recorded.modificationTime; }

    static constexpr int timerPeriodMs = 500;

protected:
    /** Where load and save failures go: reportSystemError. */
    virtual void report (int level, int line, const juce::String& text);

private:
    /** Tells one version of the file from another. JUCE reads modification
        times in whole seconds here, and saves of two instances can fall into
        the same second (or the same file-system tick), so the time is read in
        milliseconds and the file's identity (a save replaces the file) counts
        too. */
    struct FileVersion
    {
        // Nanoseconds and the size too: two rewrites within one millisecond
        // may reuse a freed inode.
        juce::int64 modificationTime = 0;
        juce::uint64 identity = 0;
        juce::int64 size = 0;

        bool operator== (const FileVersion& other) const noexcept
        {
            return modificationTime == other.modificationTime && identity == other.identity &&
                   size == other.size;
        }
        bool operator!= (const FileVersion& other) const noexcept { return ! operator== (other); }
    };

    FileVersion readFileVersion() const;
    void reportDamagedFile (int line);
    bool keepDamagedFile() const;
    void markDirty() noexcept { dirty = true; }

    bool dirty = false;
    ValueTreeFixation fixation;
    juce::File file;
    FileVersion recorded;
    FileVersion damaged;
    bool damagedReported = false;

    JUCE_DECLARE_NON_COPYABLE (GlobalConfig)
};

} // namespace ovf
