/*
 * Ties the shared report queue to its limit of maxPending and its log to the default log file.
 */
#include "SystemErrorBuffer.h"

namespace ovf
{

JUCE_IMPLEMENT_SINGLETON (SystemErrorBuffer)

SystemErrorBuffer::SystemErrorBuffer() : errorLog (ErrorLog::getDefaultFile()) {}

SystemErrorBuffer::~SystemErrorBuffer()
{
    clearSingletonInstance();
}

void SystemErrorBuffer::push (const ErrorRecord& record)
{
    addUnlessPending (record, maxPending);
}

} // namespace ovf
