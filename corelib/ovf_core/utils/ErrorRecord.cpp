/*
 * Compares error records by value and keeps them in a locked queue. A reader copies the oldest
 * record with getOldest, which leaves it queued, and later passes that copy to removeMatching.
 */
#include "ErrorRecord.h"

namespace ovf
{

bool ErrorRecord::operator== (const ErrorRecord& other) const noexcept
{
    return level == other.level && message == other.message && line == other.line && file == other.file &&
           levelName == other.levelName;
}

juce::String getErrorLevelName (int level)
{
    switch (level)
    {
        case 0:
            return "INFO";
        case 2:
            return "ERROR";
        case 4:
            return "SERIOUS";
        default:
            return "INVALID";
    }
}

void ErrorQueueBase::add (const ErrorRecord& record)
{
    const juce::ScopedLock sl (lock);
    records.add (record);
}

bool ErrorQueueBase::addUnlessPending (const ErrorRecord& record, int maxPending)
{
    const juce::ScopedLock sl (lock);

    // Size test, duplicate test and insertion share one lock, so two threads reporting the same
    // error cannot both queue it. A maxPending of 0 refuses everything.
    if (records.size() >= maxPending || records.contains (record))
        return false;

    records.add (record);
    return true;
}

bool ErrorQueueBase::getOldest (ErrorRecord& result) const
{
    const juce::ScopedLock sl (lock);

    if (records.isEmpty())
        return false;

    result = records.getReference (0);
    return true;
}

int ErrorQueueBase::getNumRecords() const
{
    const juce::ScopedLock sl (lock);
    return records.size();
}

void ErrorQueueBase::removeMatching (const ErrorRecord& record)
{
    const juce::ScopedLock sl (lock);
    // Matching is by value, so a copy works as well as the original; without a match the queue
    // stays as it is.
    records.removeFirstMatchingValue (record);
}

void ErrorQueueBase::clear()
{
    const juce::ScopedLock sl (lock);
    records.clear();
}

} // namespace ovf
