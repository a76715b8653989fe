#include "CrashSubmitter.h"

#include "SettingsFolders.h"
#include "UntrustedXml.h"

#include <algorithm>
#include <atomic>
#include <string>

#include <netdb.h>

namespace ovf
{

namespace
{
// Module-wide: a submitter deleted with the last processor and made again
// with the next one keeps counting.
std::atomic<int> numSubmittedReports {0};

juce::String encodeForm (const juce::URL& request)
{
    const auto& names = request.getParameterNames();
    const auto& values = request.getParameterValues();
    juce::StringArray pairs;

    for (int i = 0; i < names.size(); ++i)
        pairs.add (juce::URL::addEscapeChars (names[i], true) + "=" +
                   juce::URL::addEscapeChars (values[i], true));

    return pairs.joinIntoString ("&");
}

/** Milliseconds left until the deadline, never below 0. */
int remainingMs (juce::uint32 deadline)
{
    const auto now = juce::Time::getMillisecondCounter();
    return now >= deadline ? 0 : (int) (deadline - now);
}

/** The host's first address as numeric text, found before the deadline.
    The resolver's plain call has no time limit, so the asynchronous one is
    used and abandoned when time runs out. A lookup that can no longer be
    cancelled still writes into its record, which is then left to it. */
juce::String resolveHost (const juce::String& host, int port, juce::uint32 deadline,
                          const std::function<bool()>& shouldStop)
{
    struct Lookup
    {
        std::string name, service;
        addrinfo hints {};
        gaicb request {};
    };

    auto* lookup = new Lookup();
    lookup->name = host.toStdString();
    lookup->service = std::to_string (port);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->name.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;

    gaicb* requests[] = {&lookup->request};

    if (getaddrinfo_a (GAI_NOWAIT, requests, 1, nullptr) != 0)
    {
        delete lookup;
        return {};
    }

    while (gai_error (&lookup->request) == EAI_INPROGRESS)
    {
        if (shouldStop() || remainingMs (deadline) == 0)
        {
            const auto cancelled = gai_cancel (&lookup->request);

            if (cancelled == EAI_NOTCANCELED)
                return {};

            if (cancelled == EAI_ALLDONE && lookup->request.ar_result != nullptr)
                freeaddrinfo (lookup->request.ar_result);

            delete lookup;
            return {};
        }

        const auto waitMs = std::min (20, remainingMs (deadline));
        const timespec wait {0, (long) waitMs * 1000000L};
        const gaicb* waiting[] = {&lookup->request};
        gai_suspend (waiting, 1, &wait);
    }

    juce::String numeric;

    if (gai_error (&lookup->request) == 0 && lookup->request.ar_result != nullptr)
    {
        const auto* address = lookup->request.ar_result;
        char text[NI_MAXHOST] = {};

        if (getnameinfo (address->ai_addr, address->ai_addrlen, text, sizeof (text), nullptr, 0,
                         NI_NUMERICHOST) == 0)
            numeric = text;

        freeaddrinfo (lookup->request.ar_result);
    }

    delete lookup;
    return numeric;
}

/** The address a redirect leads to; empty when there is none we can follow. */
juce::String findRedirect (const juce::String& response, const juce::URL& from)
{
    const auto headerEnd = response.indexOf ("\r\n\r\n");
    const auto lines =
        juce::StringArray::fromLines (headerEnd < 0 ? response : response.substring (0, headerEnd));

    if (lines.isEmpty())
        return {};

    const auto status = lines[0].fromFirstOccurrenceOf (" ", false, false).substring (0, 3).getIntValue();

    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return {};

    for (const auto& line : lines)
    {
        if (! line.startsWithIgnoreCase ("Location:"))
            continue;

        const auto location = line.fromFirstOccurrenceOf (":", false, false).trim();

        if (location.startsWithIgnoreCase ("http://"))
            return location;

        if (location.startsWith ("/"))
            return "http://" + from.getDomain() +
                   (from.getPort() > 0 ? ":" + juce::String (from.getPort()) : juce::String()) + location;

        return {};
    }

    return {};
}

/** One POST; the start of the answer (enough for its header) goes to head. */
bool postOnce (const juce::URL& request, juce::uint32 deadline, const std::function<bool()>& shouldStop,
               juce::String& head)
{
    // The toolkit's own HTTP client resolves and connects without a time
    // limit, so a silent server would outlast the wait at unload: here every
    // step keeps to the deadline. Plain HTTP, as that client speaks here.
    if (! request.getScheme().equalsIgnoreCase ("http") || request.getDomain().isEmpty())
        return false;

    const auto port = request.getPort() > 0 ? request.getPort() : 80;
    const auto path = "/" + request.getSubPath();
    const auto body = encodeForm (request);
    const auto hostField =
        request.getDomain() + (request.getPort() > 0 ? ":" + juce::String (port) : juce::String());

    juce::String message;
    message << "POST " << path << " HTTP/1.1\r\n"
            << "Host: " << hostField << "\r\n"
            << "Content-Type: application/x-www-form-urlencoded\r\n"
            << "Content-Length: " << (int) body.getNumBytesAsUTF8() << "\r\n"
            << "Connection: close\r\n\r\n"
            << body;

    if (shouldStop())
        return false;

    const auto address = resolveHost (request.getDomain(), port, deadline, shouldStop);
    juce::StreamingSocket socket;

    if (address.isEmpty() || shouldStop() ||
        ! socket.connect (address, port, std::max (1, remainingMs (deadline))))
        return false;

    const auto* data = message.toRawUTF8();
    const auto size = (int) message.getNumBytesAsUTF8();
    int written = 0;

    while (written < size)
    {
        if (shouldStop() || remainingMs (deadline) == 0 || socket.waitUntilReady (false, 50) < 0)
            return false;

        const auto n = socket.write (data + written, size - written);

        if (n <= 0)
            return false;

        written += n;
    }

    juce::MemoryOutputStream answer;
    char buffer[1024];

    while (! shouldStop() && remainingMs (deadline) > 0)
    {
        const auto ready = socket.waitUntilReady (true, std::min (50, remainingMs (deadline)));

        if (ready < 0)
            break;

        if (ready == 0)
            continue;

        const auto n = socket.read (buffer, (int) sizeof (buffer), false);

        if (n <= 0)
            break;

        if (answer.getDataSize() < 4096)
            answer.write (buffer, (size_t) n);
    }

    head = answer.toString();
    return true;
}
} // namespace

CrashSubmitter::CrashSubmitter()
    : CrashSubmitter ([this] (const juce::URL& request)
                      { postForm (request, [this] { return threadShouldExit(); }); },
                      &CrashSubmitter::readEndpointFromSettings)
{
}

CrashSubmitter::CrashSubmitter (Sender senderToUse, EndpointSource endpoint)
    : juce::Thread ("Crash Report Submitter"), sender (std::move (senderToUse)),
      endpointSource (std::move (endpoint))
{
}

CrashSubmitter::~CrashSubmitter()
{
    stopThread (stopTimeoutMs);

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

bool CrashSubmitter::postForm (const juce::URL& request, const std::function<bool()>& shouldStop)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) requestTimeoutMs;
    auto current = request;

    for (int redirects = 0;; ++redirects)
    {
        juce::String head;

        if (! postOnce (current, deadline, shouldStop, head))
            return false;

        const auto next = findRedirect (head, current);

        if (next.isEmpty() || redirects == 5)
            return true;

        auto target = juce::URL (next);
        const auto& names = current.getParameterNames();
        const auto& values = current.getParameterValues();

        for (int i = 0; i < names.size(); ++i)
            target = target.withParameter (names[i], values[i]);

        current = target;
    }
}

void CrashSubmitter::run()
{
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

        // A failed or refused request is gone: reports are not retried.
        if (sender)
            sender (request.withParameter ("userdata", data));
    }
}

} // namespace ovf
