#pragma once

#include "LogFile.h"

#include <juce_events/juce_events.h>

namespace ovf
{

/** The debug log, "OrvaneDebugLog.txt" in the home folder, which notes host
    calls such as state restores. Written only when the file already exists. */
class DebugLog : public juce::DeletedAtShutdown
{
public:
    DebugLog();
    explicit DebugLog (const juce::File& file, LogClock clock = LogClock::system());
    ~DebugLog() override;

    /** "OrvaneDebugLog.txt" in the user's home folder. */
    static juce::File getDefaultFile();

    bool isEnabled() const noexcept { return logFile.isEnabled(); }

    /** Appends a line naming the function (its signature up to the first "(")
        after the text. */
    void write (const juce::String& functionSignature, const juce::String& text);

    /** "--  <time>:<text padded to 50> --- <function name>" and a newline. */
    static juce::String formatLine (const juce::String& functionSignature, const juce::String& text,
                                    juce::Time time);

    JUCE_DECLARE_SINGLETON (DebugLog, false)

private:
    LogFile logFile;
    LogClock clock;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (DebugLog)
};

} // namespace ovf
