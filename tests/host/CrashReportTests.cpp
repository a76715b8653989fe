#include "HostEditorWindow.h"
#include "HostTest.h"

#include <support/LoopbackHttpServer.h>

#include <cstdlib>

using ovftest::LoopbackHttpServer;

namespace
{
/** Runs in a process of its own (ctest's host_crash_reports_* entries), in
    which nothing has loaded libcurl yet. */
class CrashReports : public ::testing::TestWithParam<PluginFormatKind>
{
};

bool isLibcurlMapped()
{
    return juce::File ("/proc/self/maps").loadFileAsString().contains ("libcurl");
}

// libcurl and the libraries it needs stay out of the host until a report is
// sent: the plug-in names none of them, and opens libcurl for the first report.
TEST_P (CrashReports, LibcurlLoadsWithTheFirstReportAndTheReportArrives)
{
    if (std::getenv ("VEXAMOND_CRASH_REPORT_TEST") == nullptr)
        GTEST_SKIP() << "runs in a process of its own, with VEXAMOND_CRASH_REPORT_TEST set";

    for (const auto* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv (name);

    LoopbackHttpServer server;
    ASSERT_TRUE (server.isRunning());

    // Reports allowed, an address to send them to, and a stored object of an
    // unknown kind: reading the settings reports an error, which the editor
    // shows and so sends.
    const auto settings = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Orvane/Vexamond Sola/settings.dat");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    ASSERT_TRUE (settings.replaceWithText (
        "<config send_crash_reports=\"1\" crash_report_url=\"" + server.getAddress ("/reports") +
        "\"><serialized_object object_type=\"no_such_kind\" object_property_name=\"x\"/></config>"));

    ASSERT_FALSE (isLibcurlMapped());

    {
        HostedPlugin plugin (GetParam());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getLoadError();
        ASSERT_TRUE (plugin.prepare());
        plugin.processBlock (0.5f, -0.5f);
        EXPECT_FALSE (isLibcurlMapped()) << "loaded with the plug-in";

        HostEditorWindow window (plugin.get());
        ASSERT_NE (window.getEditor(), nullptr);

        HostedPlugin::pumpUntil ([&] { return ! server.getRequests().empty(); }, "the crash report");

        ASSERT_EQ (server.getRequests().size(), 1u);
        const auto request = server.getRequests()[0];
        EXPECT_EQ (request.method, "POST");
        EXPECT_TRUE (request.body.startsWith ("report=")) << request.body;
        EXPECT_TRUE (juce::URL::removeEscapeChars (request.body).contains ("Invalid format."))
            << request.body;
        EXPECT_TRUE (request.body.endsWith ("&version=2.0.2&plugin=Vexamond%20Sola&userdata"))
            << request.body;
        EXPECT_TRUE (isLibcurlMapped()) << "opened for the report";
    }

    settings.getParentDirectory().deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (Formats, CrashReports,
                          ::testing::Values (PluginFormatKind::vst3, PluginFormatKind::vst2), FormatName());
} // namespace
