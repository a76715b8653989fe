#pragma once

#include "ErrorLog.h"
#include "ErrorRecord.h"

#include <juce_events/juce_events.h>

namespace ovf
{

/** The module's reports above INFO, waiting for the editor to show them, and
    the error log every report is written to. */
class SystemErrorBuffer : public juce::DeletedAtShutdown, public ErrorQueueBase
{
public:
    /** More pending reports are still logged, but not shown. */
    static constexpr int maxPending = 5;

    SystemErrorBuffer();
    ~SystemErrorBuffer() override;

    /** Queues a copy of the record unless an equal one or maxPending records
        already wait. */
    void push (const ErrorRecord& record);

    ErrorLog& getErrorLog() noexcept { return errorLog; }

    JUCE_DECLARE_SINGLETON (SystemErrorBuffer, false)

private:
    ErrorLog errorLog;

    JUCE_DECLARE_NON_COPYABLE (SystemErrorBuffer)
};

} // namespace ovf
