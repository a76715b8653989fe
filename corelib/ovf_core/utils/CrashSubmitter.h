#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ovf
{

/** Sends the errors and notices that the editor shows to the maker's
    crash-report endpoint while the user allows it. The requests go out one
    after another on a thread of the submitter's own, so neither the message
    thread nor the audio thread waits for the network.

    The endpoint is the setting "crash_report_url" in settings.dat; while it is
    empty (the default) nothing is queued or sent. One submitter per module,
    shared by every processor through SharedCrashSubmitter. */
class CrashSubmitter : private juce::Thread
{
public:
    /** Posts one request: its parameters go as form data in the body. Runs
        on the submitter's thread and must give up well within
        stopTimeoutMs, or when the thread is asked to stop. */
    using Sender = std::function<void (const juce::URL& request)>;

    /** The endpoint's address, read whenever a report is built. */
    using EndpointSource = std::function<juce::String()>;

    /** Reports accepted per module load: the counter may pass this once. */
    static constexpr int limit = 30;

    /** How long destruction waits for a request that is being sent. */
    static constexpr int stopTimeoutMs = 1500;

    /** How long one request may take from connecting to the end of the
        response, redirects included. */
    static constexpr int requestTimeoutMs = 1000;

    /** Reads the endpoint from settings.dat and posts over HTTP. */
    CrashSubmitter();
    CrashSubmitter (Sender sender, EndpointSource endpoint);

    /** Stops the thread (waiting up to stopTimeoutMs) and drops the
        requests still queued. */
    ~CrashSubmitter() override;

    /** Queues the text for sending and wakes the thread. Any thread. Does
        nothing when the endpoint is empty or when this module load has
        already accepted more than `limit` reports. */
    void submitReport (const juce::String& text);

    /** Sent with every request as "userdata". */
    void setUserData (const juce::String& text);

    /** Reports accepted since the module was loaded. */
    static int getNumSubmittedReports();

    /** For tests, which share one module load. */
    static void resetNumSubmittedReports();

    /** The request for a report, without "userdata" (added when sent). */
    static juce::URL buildRequest (const juce::String& endpoint, const juce::String& text);

    /** "crash_report_url" of settings.dat in the per-user settings folder;
        empty when the file, the setting or the folder is missing. */
    static juce::String readEndpointFromSettings();

    /** A form POST over plain HTTP that gives up after requestTimeoutMs
        or when shouldStop says so; follows up to five redirects. The answer
        is read and discarded. False when the request could not be sent. */
    static bool postForm (const juce::URL& request, const std::function<bool()>& shouldStop);

private:
    void run() override;

    juce::CriticalSection lock;
    juce::String userData;
    juce::Array<juce::URL> requests;
    bool active = false; // the thread is started and has not yet found the queue empty
    Sender sender;
    EndpointSource endpointSource;

    JUCE_DECLARE_NON_COPYABLE (CrashSubmitter)
};

using SharedCrashSubmitter = juce::SharedResourcePointer<CrashSubmitter>;

} // namespace ovf
