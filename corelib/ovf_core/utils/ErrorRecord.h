#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

class ErrorQueueBase;

/** One report or message, as it waits in a queue and is written to the log. */
struct ErrorRecord
{
    juce::String message;
    juce::String levelName;
    juce::String line; // the source line, as text
    juce::String file; // the source file, as the reporter passed it
    int level = -1;

    /** The queue that holds the record; null when none. Not part of equality. */
    ErrorQueueBase* sender = nullptr;

    bool operator== (const ErrorRecord& other) const noexcept;
    bool operator!= (const ErrorRecord& other) const noexcept { return ! operator== (other); }
};

/** "INFO" (0), "ERROR" (2), "SERIOUS" (4); any other level is "INVALID". */
juce::String getErrorLevelName (int level);

/** A queue of records, oldest first, guarded by its own lock. */
class ErrorQueueBase
{
public:
    virtual ~ErrorQueueBase() = default;

    void add (const ErrorRecord& record);

    /** Queues a copy unless an equal record already waits (a repeat is shown
        once, not once per occurrence) or maxPending records wait; returns
        whether it was queued. */
    bool addUnlessPending (const ErrorRecord& record, int maxPending);

    /** Copies the oldest record into result; false when the queue is empty. */
    bool getOldest (ErrorRecord& result) const;

    int getNumRecords() const;

    /** Removes the first record equal to record. */
    void removeMatching (const ErrorRecord& record);

    void clear();

protected:
    juce::CriticalSection lock;
    juce::Array<ErrorRecord> records;
};

} // namespace ovf
