#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ovf
{

/** Where the logs take their time from; tests replace it. */
struct LogClock
{
    /** Local wall-clock time, for the time stamps. */
    std::function<juce::Time()> now;

    /** A millisecond counter, for rate limits. */
    std::function<juce::uint32()> milliseconds;

    static LogClock system();
};

/** An opt-in text log: it is written only when a file of its name existed when
    the log was set up and still exists, so a user switches a log on by creating
    the file, and nothing here ever creates one. */
class LogFile
{
public:
    LogFile() = default;
    explicit LogFile (const juce::File& file);

    bool isEnabled() const noexcept { return enabled; }
    const juce::File& getFile() const noexcept { return file; }

    /** Appends text with every newline written as "\r\n". Failures lose the text. */
    void append (const juce::String& text) const;

    /** Day of month, three-letter month, year and a 24-hour time with seconds,
        e.g. "5 Mar 2024 9:07:03". */
    static juce::String formatTimeStamp (juce::Time time);

private:
    juce::File file;
    bool enabled = false;
};

} // namespace ovf
