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
    empty (the default) nothing is queued or sent. Requests go through JUCE's
    URL classes over libcurl, which is loaded with the first request (see
    CurlLibrary). One submitter per module, shared by every processor through
    SharedCrashSubmitter. */
class CrashSubmitter : private juce::Thread
{
public:
    /** Stands in for the network in tests: handed each request, with its
        parameters to go as form data in the body, on the submitter's thread.
        It must give up well within stopTimeoutMs, or when the thread is asked
        to stop. */
    using Sender = std::function<void (const juce::URL& request)>;

    /** The endpoint's address, read whenever a report is built. */
    using EndpointSource = std::function<juce::String()>;

    /** Reports accepted per module load: the counter may pass this once. */
    static constexpr int limit = 30;

    /** How long destruction waits for a request that is being sent. */
    static constexpr int stopTimeoutMs = 1500;

    /** How long one request may take from looking up the server to the end of
        the answer, redirects included. */
    static constexpr int requestTimeoutMs = 1000;

    static constexpr int maxRedirects = 5;

    /** How the network is reached. */
    struct Transport
    {
        int timeoutMs = requestTimeoutMs;

        /** When set, servers are checked against these certificates instead
            of the system's (tests with a certificate authority of their own). */
        juce::File trustedCertificates;
    };

    /** Reads the endpoint from settings.dat and posts over the network. */
    CrashSubmitter();
    CrashSubmitter (EndpointSource endpoint, Transport transport);
    CrashSubmitter (Sender sender, EndpointSource endpoint);

    /** Stops the thread, waiting up to stopTimeoutMs: a request still being
        sent near the end of that wait is abandoned. Drops the requests still
        queued. */
    ~CrashSubmitter() override;

    /** Queues the text for sending and wakes the thread. Any thread. Does
        nothing when the endpoint is empty or can never be reached (reported
        once), or when this module load has already accepted more than `limit`
        reports. */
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

    /** Whether reports can be sent to the address at all: http or https,
        with a server named. */
    static bool isReachableEndpoint (const juce::String& address);

private:
    void run() override;
    void post (const juce::URL& request);

    juce::CriticalSection lock;
    juce::String userData;
    juce::Array<juce::URL> requests;
    bool active = false; // the thread is started and has not yet found the queue empty
    juce::WebInputStream* requestInFlight = nullptr;
    Sender sender;
    EndpointSource endpointSource;
    Transport transport;

    JUCE_DECLARE_NON_COPYABLE (CrashSubmitter)
};

using SharedCrashSubmitter = juce::SharedResourcePointer<CrashSubmitter>;

} // namespace ovf
