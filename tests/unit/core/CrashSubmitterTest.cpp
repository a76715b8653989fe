/*
 * Checks the queue that posts crash reports as forms from a thread of its own. The first tests
 * swap the network for FakeNetwork, which records requests and can hold them back; the later ones
 * send real HTTP and HTTPS to servers on the loopback address. As one cannot wait for a request
 * that must not come, several tests send a "witness" report afterwards and rely on the sending
 * order: if it comes next, nothing else went out. The count of accepted reports is shared by all
 * submitters, so the fixture resets it around each test.
 */
#include <ovf_core/utils/CrashSubmitter.h>
#include <ovf_core/utils/SystemErrorBuffer.h>
#include <support/LoopbackHttpServer.h>
#include <support/SettingsSandbox.h>
#include <support/Waiting.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <sys/syscall.h>
#include <unistd.h>

using ovftest::findClosedLoopbackPort;
using ovftest::LoopbackHttpServer;
using ovftest::SettingsSandbox;
using ovftest::TestCertificates;

using namespace ovf;

namespace
{
// Names under .invalid are reserved and do not resolve, so a request that got past the fake would
// reach no one.
const char* const endpoint = "http://reports.invalid/submit";

/** Stands in for the network: records every request it is handed. */
struct FakeNetwork
{
    // The returned function holds a pointer to this object, which must therefore outlive each
    // submitter that uses it.
    CrashSubmitter::Sender sender()
    {
        return [this] (const juce::URL& request)
        {
            // Signalled before any waiting, so that a test can tell a request is under way while
            // it is still held back.
            started.signal();

            if (blockUntilStopped)
                waitUntilAskedToStop();

            // The wait has a limit, so a gate left closed delays the thread but cannot hang it;
            // the request is recorded either way.
            gate.wait (ovftest::waitLimitMs);
            // Requests arrive on the submitter's thread while the test reads them on its own.
            const juce::ScopedLock sl (lock);
            requests.add (request);
        };
    }

    int count() const
    {
        const juce::ScopedLock sl (lock);
        return requests.size();
    }

    bool waitFor (int wanted) const
    {
        // Needs exactly the wanted number: with 3 wanted and 4 recorded the wait ends but the
        // result is false, so surplus requests fail the test.
        return ovftest::waitUntil ([&] { return count() >= wanted; }, "the requests") && count() == wanted;
    }

    /** A request that never ends: blocks the sending thread until it is asked to stop. */
    static void waitUntilAskedToStop()
    {
        struct StopSignal : juce::Thread::Listener
        {
            void exitSignalSent() override { asked.signal(); }
            // A manual-reset event stays signalled, so a stop that comes before the wait begins is
            // not lost.
            juce::WaitableEvent asked {true};
        } stop;

        auto* thread = juce::Thread::getCurrentThread();

        if (thread == nullptr)
        {
            ADD_FAILURE() << "reports are sent on a thread of their own";
            return;
        }

        // The listener is added before the exit flag is checked. The other way round, a stop
        // between the two steps would go unseen and the wait would run to its limit.
        thread->addListener (&stop);

        if (! thread->threadShouldExit())
            stop.asked.wait (ovftest::waitLimitMs);

        // The listener lives on this stack frame, so it has to be taken off the thread before the
        // function returns.
        thread->removeListener (&stop);
    }

    juce::CriticalSection lock;
    juce::Array<juce::URL> requests;
    // Manual reset: once open it lets all later requests through, until a test closes it again.
    juce::WaitableEvent gate {true};
    juce::WaitableEvent started;
    // Read on the sending thread without the lock, so it is set before the first report is
    // submitted.
    bool blockUntilStopped = false;
};

// Starts each test with the count at zero and the gate open, so that requests pass at once unless
// a test closes it. The network is a member and outlives submitters made inside a test.
class CrashSubmitterTest : public ::testing::Test
{
protected:
    CrashSubmitterTest()
    {
        CrashSubmitter::resetNumSubmittedReports();
        network.gate.signal();
    }

    ~CrashSubmitterTest() override { CrashSubmitter::resetNumSubmittedReports(); }

    FakeNetwork network;
};
} // namespace

TEST_F (CrashSubmitterTest, QueuedReportsGoOutInOrderWithTheirFormFields)
{
    network.gate.reset(); // the first request waits until all three are queued
    CrashSubmitter submitter (network.sender(), [] { return juce::String (endpoint); });
    submitter.setUserData ("someone");

    for (const auto* text : {"first", "second", "third & more"})
        submitter.submitReport (text);

    network.gate.signal();
    ASSERT_TRUE (network.waitFor (3));

    const juce::StringArray texts {"first", "second", "third & more"};

    for (int i = 0; i < 3; ++i)
    {
        const auto& request = network.requests.getReference (i);
        // The address is compared without its parameters, which are checked by name and value
        // below.
        EXPECT_EQ (request.toString (false), endpoint);
        EXPECT_EQ (request.getParameterNames(),
                   juce::StringArray ({"report", "version", "plugin", "userdata"}));
        // The ampersand in the third text must still be plain here, as escaping belongs to the
        // transport.
        EXPECT_EQ (request.getParameterValues(),
                   juce::StringArray (texts[i], "2.0.2", "Vexamond Sola", "someone"));
    }
}

// The first submitter takes 20 reports and the second gets 20 more, of which 11 fit under the
// limit of 31. Reports 31 to 39 must be dropped.
TEST_F (CrashSubmitterTest, AcceptsThirtyOneReportsPerModuleLoad)
{
    {
        CrashSubmitter submitter (network.sender(), [] { return juce::String (endpoint); });

        for (int i = 0; i < 20; ++i)
            submitter.submitReport ("report " + juce::String (i));

        // Waits for all 20 before the submitter goes, because destroying it drops what is still
        // queued.
        ASSERT_TRUE (network.waitFor (20));
    }

    // A submitter made again later in the same load keeps counting.
    CrashSubmitter submitter (network.sender(), [] { return juce::String (endpoint); });

    for (int i = 20; i < 40; ++i)
        submitter.submitReport ("report " + juce::String (i));

    ASSERT_TRUE (network.waitFor (31));
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 31);

    // Reports go out in the order they came: one let in after a fresh count
    // comes straight after the last that was taken, or shows what else was.
    CrashSubmitter::resetNumSubmittedReports();
    submitter.submitReport ("witness");
    ASSERT_TRUE (network.waitFor (32));
    // Index 30 is the 31st request and so the last before the reset; the witness follows it
    // directly.
    EXPECT_EQ (network.requests[30].getParameterValues()[0], "report 30");
    EXPECT_EQ (network.requests.getLast().getParameterValues()[0], "witness");
}

// Two blanks count as no endpoint. The address is captured by reference, so the same submitter
// sees the working one once it is assigned.
TEST_F (CrashSubmitterTest, WithoutAnEndpointNothingIsQueuedOrCounted)
{
    juce::String address ("  ");
    CrashSubmitter submitter (network.sender(), [&address] { return address; });
    submitter.submitReport ("report");
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 0);

    // Reports go out in the order they came: the first to go is one sent
    // once there is an endpoint.
    address = endpoint;
    submitter.submitReport ("witness");
    ASSERT_TRUE (network.waitFor (1));
    EXPECT_EQ (network.requests[0].getParameterValues()[0], "witness");
}

TEST_F (CrashSubmitterTest, UnloadStopsTheRequestInTimeAndDropsTheRest)
{
    network.blockUntilStopped = true;
    auto submitter =
        std::make_unique<CrashSubmitter> (network.sender(), [] { return juce::String (endpoint); });
    submitter->submitReport ("being sent");
    submitter->submitReport ("still queued");
    // Makes sure that the first request is already in the sender; otherwise the reset below might
    // meet a thread that had not yet begun.
    ASSERT_TRUE (network.started.wait (ovftest::waitLimitMs));

    const auto start = juce::Time::getMillisecondCounter();
    submitter.reset();

    // Staying below the limit shows that the thread ended because it was asked to, and not because
    // the wait for it ran out.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) CrashSubmitter::stopTimeoutMs);
    // The request under way is recorded once it has been released; the queued one must not follow
    // it.
    EXPECT_EQ (network.count(), 1);
}

TEST_F (CrashSubmitterTest, EndpointComesFromTheSettingsAndDefaultsToNone)
{
    SettingsSandbox sandbox;
    const auto settings = sandbox.getSettingsFile();
    settings.getParentDirectory().createDirectory();

    struct Case
    {
        const char* content; // null: no settings file
        const char* expected;
    };

    // The cases are no file, a file without the attribute, an address with blanks around it, XML
    // that is not closed, and a root element of another name. The third is the only one that gives
    // an address, trimmed of its blanks.
    const Case cases[] = {
        {nullptr, ""},
        {"<config send_crash_reports=\"1\"/>", ""},
        {"<config crash_report_url=\" http://example.invalid/r \"/>", "http://example.invalid/r"},
        {"<config crash_report_url=\"http://example.invalid/r\"", ""},
        {"<other crash_report_url=\"http://example.invalid/r\"/>", ""},
    };

    for (const auto& c : cases)
    {
        // Removes the previous case's file first, so that the case without content really starts
        // with none.
        settings.deleteFile();

        if (c.content != nullptr)
            settings.replaceWithText (c.content);

        EXPECT_EQ (CrashSubmitter::readEndpointFromSettings(), c.expected)
            << (c.content ? c.content : "no file");
    }

    // The module's own submitter with no endpoint set accepts nothing.
    settings.deleteFile();
    // Made without arguments, so it takes its endpoint from the settings file, which has just been
    // deleted.
    CrashSubmitter submitter;
    submitter.submitReport ("report");
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 0);
}

// The addresses have an unsupported scheme, no scheme or no host. Two reports are submitted to
// each, but the address must be reported as an error once.
TEST_F (CrashSubmitterTest, AnAddressThatCanNeverWorkIsReportedOnceAndNothingIsSent)
{
    // The buffer is shared by the whole process, so it is emptied before each address and again at
    // the end.
    auto& pending = *SystemErrorBuffer::getInstance();

    for (const auto* address : {"ftp://127.0.0.1/reports", "127.0.0.1:8080/reports",
                                "reports.example.com/submit", "https://", "file:///tmp/reports"})
    {
        pending.clear();
        juce::String current (address);
        CrashSubmitter submitter (network.sender(), [&current] { return current; });
        submitter.submitReport ("first");
        submitter.submitReport ("second");

        ErrorRecord record;
        ASSERT_TRUE (pending.getOldest (record)) << address;
        EXPECT_TRUE (record.message.contains (address)) << record.message;
        pending.removeMatching (record);
        // With the one record taken out nothing may be left, so a second record for the same
        // address would show here.
        EXPECT_EQ (pending.getNumRecords(), 0) << address << ": reported once";
        EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 0) << address;

        // Reports go out in the order they came: the next to go is one sent
        // to a working endpoint.
        const int sent = network.count();
        current = endpoint;
        submitter.submitReport ("witness");
        ASSERT_TRUE (network.waitFor (sent + 1)) << address;
        EXPECT_EQ (network.requests.getLast().getParameterValues()[0], "witness") << address;
        // The witness was accepted and counted, while the next address expects a count of zero.
        CrashSubmitter::resetNumSubmittedReports();
    }

    pending.clear();
}

namespace
{
/** The form fields of a request body, in order. */
juce::StringPairArray decodeForm (const juce::String& body)
{
    juce::StringPairArray fields;

    // Splits at the separators first and removes the escapes afterwards. In "userdata=a%26b" the
    // value is "a&b"; unescaping first would split it in two.
    for (const auto& pair : juce::StringArray::fromTokens (body, "&", ""))
        fields.set (juce::URL::removeEscapeChars (pair.upToFirstOccurrenceOf ("=", false, false)),
                    juce::URL::removeEscapeChars (pair.fromFirstOccurrenceOf ("=", false, false)));

    return fields;
}

/** Reports sent through libcurl to servers of the test's own on the loopback
    address; HTTPS servers carry a certificate of the test's own authority,
    which only these submitters trust. */
class CrashReportsOverTheNetwork : public CrashSubmitterTest
{
protected:
    // libcurl takes proxies from these variables. They are removed for the whole process, so they
    // stay unset for tests that run later.
    CrashReportsOverTheNetwork()
    {
        // Loopback requests go straight to the test's servers.
        for (const auto* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv (name);
    }

    std::unique_ptr<CrashSubmitter> makeSubmitter (int timeoutMs = CrashSubmitter::requestTimeoutMs)
    {
        // The endpoint is read under a lock, so a test may change it whichever thread the
        // submitter asks from. The lambda refers to the fixture, which outlives the submitter.
        auto submitter = std::make_unique<CrashSubmitter> (
            [this]
            {
                const juce::ScopedLock sl (endpointLock);
                return endpoint;
            },
            CrashSubmitter::Transport {timeoutMs, certificates.getAuthorityFile()});
        submitter->setUserData ("someone");
        return submitter;
    }

    void setEndpoint (const juce::String& address)
    {
        const juce::ScopedLock sl (endpointLock);
        endpoint = address;
    }

    // Checks the method, path, content type and all four fields in order. The user data has to be
    // the one that makeSubmitter sets.
    static void expectReport (const LoopbackHttpServer::Request& request, const juce::String& path,
                              const juce::String& text)
    {
        EXPECT_EQ (request.method, "POST");
        EXPECT_EQ (request.path, path);
        EXPECT_EQ (request.headers["Content-Type"], "application/x-www-form-urlencoded");

        const auto fields = decodeForm (request.body);
        EXPECT_EQ (fields.getAllKeys(), juce::StringArray ({"report", "version", "plugin", "userdata"}));
        EXPECT_EQ (fields.getAllValues(), juce::StringArray (text, "2.0.2", "Vexamond Sola", "someone"));
    }

    /** A long report, with characters that the form must escape. */
    static juce::String makeLongReport()
    {
        juce::String text;

        // Each line holds the form's own separators, a plus, a percent sign, a line break and
        // two-byte UTF-8 characters, all of which must arrive unchanged.
        for (int i = 0; i < 60; ++i)
            text << "Line " << i
                 << juce::String (juce::CharPointer_UTF8 (": a & b = c + d; 100% \xc3\xa9t\xc3\xa9?\n"));

        return text;
    }

    /** The request that came for the path; fails the test when none did. */
    static LoopbackHttpServer::Request findRequest (const LoopbackHttpServer& server,
                                                    const juce::String& path)
    {
        // Looks up by path and not by position, since a server that redirects to itself has also
        // recorded the request to the old path.
        for (const auto& request : server.getRequests())
            if (request.path == path)
                return request;

        ADD_FAILURE() << "no request for " << path;
        // An empty request lets the caller's checks go on and fail instead of reading something
        // that is not there.
        return {};
    }

    TestCertificates certificates;
    LoopbackHttpServer plain;
    // Takes a pointer to the certificates, which are declared first so that they are built before
    // this server and destroyed after it.
    LoopbackHttpServer secure {&certificates};
    juce::CriticalSection endpointLock;
    // Hides the constant of the same name in this fixture and is empty until setEndpoint is
    // called.
    juce::String endpoint;
};
} // namespace

// One submitter serves both servers. Each report is awaited before the endpoint changes, so that
// it cannot end up at the other server.
TEST_F (CrashReportsOverTheNetwork, ReportsReachHttpAndHttpsServersWithTheirFormInOrder)
{
    ASSERT_TRUE (certificates.isValid() && plain.isRunning() && secure.isRunning());
    auto submitter = makeSubmitter();
    const auto longReport = makeLongReport();
    ASSERT_GT (longReport.getNumBytesAsUTF8(), 1024u);

    for (auto* server : {&plain, &secure})
    {
        setEndpoint (server->getAddress ("/reports"));
        submitter->submitReport (longReport);
        ASSERT_TRUE (server->waitForRequests (1)) << server->getAddress ("/reports");
        expectReport (server->getRequests()[0], "/reports", longReport);
    }
}

// Clients commonly turn a POST into a GET after 301, 302 or 303, while 307 and 308 keep the
// method. All five must deliver the same POST here.
TEST_F (CrashReportsOverTheNetwork, ARedirectedReportKeepsItsPostAndForm)
{
    auto submitter = makeSubmitter();

    // The last one leaves plain HTTP for HTTPS, as servers that upgrade do.
    for (const int status : {301, 302, 303, 307, 308})
    {
        auto& target = status == 308 ? secure : plain;
        const auto from = "/moved-" + juce::String (status);
        const auto to = "/reports-" + juce::String (status);
        plain.redirect (from, status, target.getAddress (to));
        setEndpoint (plain.getAddress (from));

        const auto text = "redirected by " + juce::String (status);
        const auto before = target.getRequests().size();
        submitter->submitReport (text);
        // When the plain server redirects to itself it records two requests, the old path and the
        // new. The secure server sees just the redirected one.
        ASSERT_TRUE (target.waitForRequests (before + (&target == &plain ? 2 : 1))) << status;
        expectReport (findRequest (target, to), to, text);
    }
}

TEST_F (CrashReportsOverTheNetwork, ASilentOrRefusingServerCostsOnlyItsOwnReport)
{
    auto submitter = makeSubmitter();
    LoopbackHttpServer silent;
    silent.setSilent (true);

    // One server accepts the request and stays silent, which costs the full time limit; nothing
    // listens on the other port, so the connection is refused.
    const juce::String deadEnds[] = {silent.getAddress ("/reports"),
                                     "http://127.0.0.1:" + juce::String (findClosedLoopbackPort()) +
                                         "/reports"};

    for (const auto& deadEnd : deadEnds)
    {
        const auto before = plain.getRequests().size();
        setEndpoint (deadEnd);
        submitter->submitReport ("lost");

        if (deadEnd == deadEnds[0])
        {
            // The lost report has to be on its way before the endpoint changes below, or it could
            // be sent to the working server.
            ASSERT_TRUE (silent.waitForRequests (1));
        }

        // The request that goes nowhere ends by its time limit at the latest,
        // and the next report goes out after it.
        const auto start = juce::Time::getMillisecondCounter();
        setEndpoint (plain.getAddress ("/reports"));
        submitter->submitReport ("delivered");
        ASSERT_TRUE (plain.waitForRequests (before + 1)) << deadEnd;
        // The delivered report may wait for the lost one's whole time limit; the extra second is
        // for sending it.
        EXPECT_LT (juce::Time::getMillisecondCounter() - start,
                   (juce::uint32) CrashSubmitter::requestTimeoutMs + 1000);
        expectReport (plain.getRequests().back(), "/reports", "delivered");
    }
}

TEST_F (CrashReportsOverTheNetwork, UnloadWhileAServerStaysSilentReturnsWithinTheWait)
{
    // With the usual time limit the request ends by itself; with a long one
    // the unload abandons it.
    for (const int timeoutMs : {CrashSubmitter::requestTimeoutMs, 20000})
    {
        LoopbackHttpServer silent (&certificates);
        silent.setSilent (true);
        // Set before the submitter is made, since each round has a server of its own at a new
        // address.
        setEndpoint (silent.getAddress ("/reports"));

        auto submitter = makeSubmitter (timeoutMs);
        submitter->submitReport ("being sent");
        submitter->submitReport ("still queued");
        // The unload is timed with a request in progress, which is the case that could hold it up.
        ASSERT_TRUE (silent.waitForRequests (1));

        const auto start = juce::Time::getMillisecondCounter();
        submitter.reset();
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) CrashSubmitter::stopTimeoutMs)
            << "time limit " << timeoutMs;
        // The second report was still queued at the unload and must not reach the server.
        EXPECT_EQ (silent.getRequests().size(), 1u);
    }
}

TEST_F (CrashReportsOverTheNetwork, ASignalToTheSendingThreadDoesNotStallIt)
{
    auto submitter = makeSubmitter();
    LoopbackHttpServer silent;
    silent.setSilent (true);
    setEndpoint (silent.getAddress ("/reports"));
    submitter->submitReport ("waiting");
    ASSERT_TRUE (silent.waitForRequests (1));

    // A signal meant for the host lands on whichever thread it finds; here
    // every thread but this one gets a few, the sender among them.
    struct sigaction ignore
    {
    }, previous {};
    // A handler has to be installed, since SIGUSR1 ends the process by default. An empty one still
    // interrupts the system call a thread is waiting in.
    ignore.sa_handler = [] (int) {};
    // Lets interrupted calls such as read carry on, but on Linux poll still returns early with
    // EINTR, so a waiting loop has to cope with that.
    ignore.sa_flags = SA_RESTART;
    sigaction (SIGUSR1, &ignore, &previous);

    for (int round = 0; round < 5; ++round)
    {
        // Linux lists each thread of the process here as a directory named after its id. The list
        // is read anew in each round, as threads may come and go.
        for (const auto& task :
             juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        {
            const auto id = task.getFileName().getIntValue();

            // tgkill aims at one thread, where kill would let the system choose. A thread that
            // ended since the listing just makes the call fail, and the result is ignored.
            if (id != (int) ::syscall (SYS_gettid))
                ::syscall (SYS_tgkill, ::getpid(), id, SIGUSR1);
        }

        ovftest::simulateDelay (std::chrono::milliseconds (20)); // signals come now and then
    }

    // Puts the former handling back once the rounds are over, as it applies to the whole process.
    sigaction (SIGUSR1, &previous, nullptr);

    setEndpoint (plain.getAddress ("/reports"));
    submitter->submitReport ("delivered");
    // This report can go out once the silent request has hit its time limit, so its arrival shows
    // that the signals did not keep that limit from ending the wait.
    ASSERT_TRUE (plain.waitForRequests (1)) << "the sender still waits for the silent server";
    expectReport (plain.getRequests()[0], "/reports", "delivered");
}
