#include <ovf_core/utils/CrashSubmitter.h>
#include <support/SettingsSandbox.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace ovf;

namespace
{
const char* const endpoint = "http://reports.invalid/submit";

/** Stands in for the network: records every request it is handed. */
struct FakeNetwork
{
    CrashSubmitter::Sender sender()
    {
        return [this] (const juce::URL& request)
        {
            started.signal();

            if (blockUntilStopped)
                for (int i = 0; i < 500 && ! juce::Thread::currentThreadShouldExit(); ++i)
                    juce::Thread::sleep (10);

            gate.wait (2000);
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
        for (int waited = 0; waited < 10000 && count() < wanted; waited += 5)
            juce::Thread::sleep (5);

        return count() == wanted;
    }

    juce::CriticalSection lock;
    juce::Array<juce::URL> requests;
    juce::WaitableEvent gate {true};
    juce::WaitableEvent started;
    bool blockUntilStopped = false;
};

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
        EXPECT_EQ (request.toString (false), endpoint);
        EXPECT_EQ (request.getParameterNames(),
                   juce::StringArray ({"report", "version", "plugin", "userdata"}));
        EXPECT_EQ (request.getParameterValues(),
                   juce::StringArray (texts[i], "2.0.2", "Vexamond Sola", "someone"));
    }
}

TEST_F (CrashSubmitterTest, AcceptsThirtyOneReportsPerModuleLoad)
{
    {
        CrashSubmitter submitter (network.sender(), [] { return juce::String (endpoint); });

        for (int i = 0; i < 20; ++i)
            submitter.submitReport ("report " + juce::String (i));

        ASSERT_TRUE (network.waitFor (20));
    }

    // A submitter made again later in the same load keeps counting.
    CrashSubmitter submitter (network.sender(), [] { return juce::String (endpoint); });

    for (int i = 20; i < 40; ++i)
        submitter.submitReport ("report " + juce::String (i));

    ASSERT_TRUE (network.waitFor (31));
    juce::Thread::sleep (50);
    EXPECT_EQ (network.count(), 31);
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 31);
    EXPECT_EQ (network.requests.getLast().getParameterValues()[0], "report 30");
}

TEST_F (CrashSubmitterTest, WithoutAnEndpointNothingIsQueuedOrCounted)
{
    CrashSubmitter submitter (network.sender(), [] { return juce::String ("  "); });
    submitter.submitReport ("report");
    juce::Thread::sleep (50);

    EXPECT_EQ (network.count(), 0);
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 0);
}

TEST_F (CrashSubmitterTest, UnloadStopsTheRequestInTimeAndDropsTheRest)
{
    network.blockUntilStopped = true;
    auto submitter =
        std::make_unique<CrashSubmitter> (network.sender(), [] { return juce::String (endpoint); });
    submitter->submitReport ("being sent");
    submitter->submitReport ("still queued");
    ASSERT_TRUE (network.started.wait (10000));

    const auto start = juce::Time::getMillisecondCounter();
    submitter.reset();

    EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) CrashSubmitter::stopTimeoutMs);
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

    const Case cases[] = {
        {nullptr, ""},
        {"<config send_crash_reports=\"1\"/>", ""},
        {"<config crash_report_url=\" http://example.invalid/r \"/>", "http://example.invalid/r"},
        {"<config crash_report_url=\"http://example.invalid/r\"", ""},
        {"<other crash_report_url=\"http://example.invalid/r\"/>", ""},
    };

    for (const auto& c : cases)
    {
        settings.deleteFile();

        if (c.content != nullptr)
            settings.replaceWithText (c.content);

        EXPECT_EQ (CrashSubmitter::readEndpointFromSettings(), c.expected)
            << (c.content ? c.content : "no file");
    }

    // The module's own submitter with no endpoint set accepts nothing.
    settings.deleteFile();
    CrashSubmitter submitter;
    submitter.submitReport ("report");
    EXPECT_EQ (CrashSubmitter::getNumSubmittedReports(), 0);
}

TEST_F (CrashSubmitterTest, PostingGivesUpBeforeTouchingTheNetwork)
{
    const auto request = CrashSubmitter::buildRequest ("https://reports.invalid/submit", "text");
    EXPECT_FALSE (CrashSubmitter::postForm (request, [] { return false; }));

    const auto plain = CrashSubmitter::buildRequest (endpoint, "text");
    EXPECT_FALSE (CrashSubmitter::postForm (plain, [] { return true; }));
}
