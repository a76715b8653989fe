#include "CrashSubmitter.h"

#include "CurlLibrary.h"
#include "ErrorReporting.h"
#include "SettingsFolders.h"
#include "UntrustedXml.h"

#include <atomic>

#include <signal.h>

namespace ovf
{

namespace
{
const char* const sourceFile = "corelib\\ovf_core\\utils\\CrashSubmitter";

// Module-wide: a submitter deleted with the last processor and made again
// with the next one keeps counting.
std::atomic<int> numSubmittedReports {0};

/** The answer is read and thrown away; a server that keeps talking is not
    listened to for ever. */
constexpr int maxAnswerBytes = 65536;

/** Part of the wait at unload that is kept for abandoning a request. */
constexpr int abandonMs = 200;

/** Says once per address that reports can never reach it. */
void reportUnreachableEndpoint (const juce::String& address)
{
    static juce::CriticalSection reportedLock;
    static juce::String reported;

    {
        const juce::ScopedLock sl (reportedLock);

        if (reported == address)
            return;

        reported = address;
    }

    reportSystemError (errorLevelError, sourceFile, __LINE__,
                       "Crash reports cannot be sent to \"" + address +
                           "\": crash_report_url must be an http:// or https:// address.");
}

void reportMissingLibcurl()
{
    static std::atomic<bool> reported {false};

    if (! reported.exchange (true))
        reportSystemError (errorLevelError, sourceFile, __LINE__,
                           "Crash reports cannot be sent: libcurl is not installed.");
}

/** Signals that the process receives are left to the host's other threads:
    JUCE's request loop takes an interrupted wait for an error it never
    leaves, and would spin until the request is abandoned. */
void blockAsynchronousSignals()
{
    sigset_t signals;
    sigfillset (&signals);

    for (const int synchronous : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
        sigdelset (&signals, synchronous);

    pthread_sigmask (SIG_BLOCK, &signals, nullptr);
}
} // namespace

CrashSubmitter::CrashSubmitter() : CrashSubmitter (&CrashSubmitter::readEndpointFromSettings, Transport()) {}

CrashSubmitter::CrashSubmitter (EndpointSource endpoint, Transport transportToUse)
    : CrashSubmitter ([this] (const juce::URL& request) { post (request); }, std::move (endpoint))
{
    transport = std::move (transportToUse);
}

CrashSubmitter::CrashSubmitter (Sender senderToUse, EndpointSource endpoint)
    : juce::Thread ("Crash Report Submitter"), sender (std::move (senderToUse)),
      endpointSource (std::move (endpoint))
{
}

CrashSubmitter::~CrashSubmitter()
{
    signalThreadShouldExit();

    // A request ends within its own time limit, well inside this wait; one
    // that has not is cancelled, which ends JUCE's request loop at once.
    if (! waitForThreadToExit (stopTimeoutMs - abandonMs))
    {
        const juce::ScopedLock sl (lock);

        if (requestInFlight != nullptr)
            requestInFlight->cancel();
    }

    stopThread (abandonMs);

    const juce::ScopedLock sl (lock);
    requests.clear();
    userData = {};
}

void CrashSubmitter::submitReport (const juce::String& text)
{
    const auto endpoint = endpointSource ? endpointSource().trim() : juce::String();

    // No endpoint configured: reports are never sent, so none are counted.
    if (endpoint.isEmpty())
        return;

    if (! isReachableEndpoint (endpoint))
    {
        reportUnreachableEndpoint (endpoint);
        return;
    }

    bool needsStart = false;

    {
        const juce::ScopedLock sl (lock);

        if (numSubmittedReports > limit)
            return;

        ++numSubmittedReports;
        requests.add (buildRequest (endpoint, text));
        needsStart = ! active;
        active = true;
    }

    // The thread clears `active` under the lock just before it ends, so one
    // that is still winding down is waited for instead of being taken as
    // running: the new request would otherwise wait for the next report.
    if (needsStart)
    {
        waitForThreadToExit (stopTimeoutMs);
        startThread();
    }
}

void CrashSubmitter::setUserData (const juce::String& text)
{
    const juce::ScopedLock sl (lock);
    userData = text;
}

int CrashSubmitter::getNumSubmittedReports()
{
    return numSubmittedReports;
}

void CrashSubmitter::resetNumSubmittedReports()
{
    numSubmittedReports = 0;
}

juce::URL CrashSubmitter::buildRequest (const juce::String& endpoint, const juce::String& text)
{
    return juce::URL (endpoint)
        .withParameter ("report", text)
        .withParameter ("version", "2.0.2")
        .withParameter ("plugin", "Vexamond Sola");
}

juce::String CrashSubmitter::readEndpointFromSettings()
{
    const auto file = getUserSettingsLocation().getChildFile ("settings.dat");

    if (! file.existsAsFile())
        return {};

    const auto xml = UntrustedXml::parse (file.loadFileAsString());

    if (xml == nullptr || ! xml->hasTagName ("config"))
        return {};

    return xml->getStringAttribute ("crash_report_url").trim();
}

bool CrashSubmitter::isReachableEndpoint (const juce::String& address)
{
    const juce::URL url (address);
    const auto scheme = url.getScheme();
    return (scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https")) &&
           url.getDomain().isNotEmpty();
}

void CrashSubmitter::post (const juce::URL& request)
{
    const CurlLibrary::TransferScope scope (transport.timeoutMs, transport.trustedCertificates);

    if (! CurlLibrary::load())
    {
        reportMissingLibcurl();
        return;
    }

    juce::WebInputStream stream (request, true);
    stream.withConnectionTimeout (transport.timeoutMs).withNumRedirectsToFollow (maxRedirects);

    {
        const juce::ScopedLock sl (lock);

        if (threadShouldExit())
            return;

        requestInFlight = &stream;
    }

    // A failed or refused request is gone: it is not retried or reported.
    if (stream.connect (nullptr))
    {
        char buffer[4096];

        for (int received = 0; received < maxAnswerBytes && ! threadShouldExit();)
        {
            const auto n = stream.read (buffer, (int) sizeof (buffer));

            if (n <= 0)
                break;

            received += n;
        }
    }

    const juce::ScopedLock sl (lock);
    requestInFlight = nullptr;
}

void CrashSubmitter::run()
{
    blockAsynchronousSignals();

    for (;;)
    {
        juce::URL request;
        juce::String data;
        bool taken = false;

        {
            const juce::ScopedLock sl (lock);

            if (! requests.isEmpty() && ! threadShouldExit())
            {
                request = requests.removeAndReturn (0);
                taken = true;
            }
            else
            {
                active = false;
            }

            data = userData;
        }

        if (! taken)
            return;

        if (sender)
            sender (request.withParameter ("userdata", data));
    }
}

} // namespace ovf
