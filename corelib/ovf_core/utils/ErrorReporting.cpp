/*
 * Builds a record from a report and hands it on to the shared error buffer and its log.
 * makeSystemErrorRecord fills in the text, adding a request to write to support for serious
 * reports. reportSystemError then marks the buffer as sender, pushes the record if its level is
 * above INFO, and logs it.
 */
#include "ErrorReporting.h"

#include "ProductDescription.h"
#include "SystemErrorBuffer.h"

#include <optional>

namespace ovf
{

namespace
{
juce::CriticalSection& getSupportEmailLock()
{
    // A function-local static is built on first use, so reports made during static initialisation
    // find the lock ready.
    static juce::CriticalSection lock;
    return lock;
}

/** Set by setSupportEmailAddress; until then the product's. */
std::optional<juce::String>& getSupportEmailStorage()
{
    // Optional tells "never set" from "set to empty": an empty address replaces the product's and
    // so drops the request for a report.
    static std::optional<juce::String> address;
    return address;
}
} // namespace

void setSupportEmailAddress (const juce::String& address)
{
    const juce::ScopedLock sl (getSupportEmailLock());
    getSupportEmailStorage() = address;
}

juce::String getSupportEmailAddress()
{
    const juce::ScopedLock sl (getSupportEmailLock());
    return getSupportEmailStorage().value_or (getProduct().supportEmail);
}

ErrorRecord makeSystemErrorRecord (int level, const juce::String& sourceFile, const juce::String& line,
                                   const juce::String& text)
{
    ErrorRecord record;
    record.message = text;
    record.levelName = getErrorLevelName (level);
    record.line = line;
    record.file = sourceFile;
    record.level = level;

    if (level == errorLevelSerious)
    {
        // The record now says "SERIOUS ERROR", while ErrorLog derives its name from the number and
        // still prints "SERIOUS".
        record.levelName << " ERROR";

        // Asking for a report makes sense only with somewhere to send it.
        const auto address = getSupportEmailAddress();

        if (address.isNotEmpty())
            record.message
                << " Please report this to " << address
                << ". Include a screenshot of this message and a summary of what you were doing when it "
                   "appeared.  This shouldn't happen and we need to get it fixed.";
    }

    return record;
}

void reportSystemError (int level, const char* sourceFile, int line, const juce::String& text)
{
    auto record = makeSystemErrorRecord (level, sourceFile, juce::String (line), text);

    // Null only while the buffer itself is being built.
    auto* buffer = SystemErrorBuffer::getInstance();

    if (buffer == nullptr)
        return;

    // Set before the push, so that the record handed over already names its queue.
    record.sender = buffer;

    if (level > errorLevelInfo)
        buffer->push (record);

    buffer->getErrorLog().write (record);
}

void reportSystemError (int level, const char* sourceFile, int line, const juce::String& format,
                        const juce::String& argument)
{
    // Text inserted from argument is not searched again, so a "%s" inside it survives.
    reportSystemError (level, sourceFile, line, format.replace ("%s", argument));
}

} // namespace ovf
