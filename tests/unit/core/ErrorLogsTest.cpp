/*
 * Checks the text that the error, plugin and debug logs write, and the buffer that holds error
 * reports until they are shown. The fixture works in a temporary home and on a clock that stands
 * still until a test moves it, so whole lines can be compared, time stamp included. A log writes
 * only where its file already exists, so a test creates the file first. The second fixture adds
 * the shared report buffer, which is deleted before and after each test.
 */
#include "ScopedTemporaryHome.h"

#include <ovf_core/utils/DebugLog.h>
#include <ovf_core/utils/ErrorLog.h>
#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_core/utils/PluginLogs.h>
#include <ovf_core/utils/SystemErrorBuffer.h>

#include <gtest/gtest.h>

#include <thread>

namespace ovf
{
namespace
{

/** A clock the test moves by hand. */
struct ManualClock
{
    // Months count from 0, so 2 is March; the final true asks for local time.
    juce::Time now {2024, 2, 5, 9, 7, 3, 0, true}; // 5 Mar 2024 9:07:03
    juce::uint32 milliseconds = 100000;

    LogClock get()
    {
        // Both functions read through this, so a later change to the fields reaches logs already
        // built, and the clock must outlive them.
        return {[this] { return now; }, [this] { return milliseconds; }};
    }
};

ErrorRecord makeRecord (int level, const juce::String& message)
{
    return makeSystemErrorRecord (level, "corelib\\ovf_plugin\\interthread\\parameters", "61", message);
}

// Splits at "\n" alone, so a line keeps the "\r" of its Windows ending, which callers have to
// expect or trim. The empty piece after the last line end is dropped, so the size is the number of
// lines that are not blank.
juce::StringArray readLines (const juce::File& file)
{
    juce::StringArray lines;
    lines.addTokens (file.loadFileAsString(), "\n", "");
    lines.removeEmptyStrings();
    return lines;
}

class ErrorLogs : public ::testing::Test
{
protected:
    // Switches a log on by giving it a file, missing folders included. A file that is already
    // there keeps its text.
    juce::File createFile (const juce::String& relativePath)
    {
        auto file = home.getFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.create();
        return file;
    }

    ovftest::ScopedTemporaryHome home;
    ManualClock clock;
};

TEST_F (ErrorLogs, ErrorLogLineNamesTheLevelAndWritesWindowsLineEnds)
{
    struct Case
    {
        int level;
        const char* message;
        const char* expected;
    };

    // Levels 3 and -1 both come out as INVALID, while 4 is a known level, tested below. A line
    // break inside the message is written as "\r\n" too.
    const Case cases[] = {
        {0, "Parameter 3 has no definition",
         "5 Mar 2024 9:07:03 - INFO - corelib\\ovf_plugin\\interthread\\parameters (61) Parameter 3 has no "
         "definition\r\n"},
        {2, "two\nlines",
         "5 Mar 2024 9:07:03 - ERROR - corelib\\ovf_plugin\\interthread\\parameters (61) two\r\nlines\r\n"},
        {3, "odd",
         "5 Mar 2024 9:07:03 - INVALID - corelib\\ovf_plugin\\interthread\\parameters (61) odd\r\n"},
        {-1, "odd",
         "5 Mar 2024 9:07:03 - INVALID - corelib\\ovf_plugin\\interthread\\parameters (61) odd\r\n"},
    };

    for (const auto& c : cases)
    {
        auto file = createFile ("orvane_plugin.log");
        // createFile keeps the previous case's line, which would break the comparison of the whole
        // file.
        file.replaceWithText ({});
        ErrorLog log (file, clock.get());
        log.write (makeRecord (c.level, c.message));
        EXPECT_EQ (file.loadFileAsString(), juce::String (c.expected)) << c.level;
    }

    // A serious report carries "SERIOUS ERROR" in its record but the log names the level alone.
    auto file = createFile ("orvane_plugin.log");
    file.replaceWithText ({});
    const auto serious = makeRecord (4, "boom");
    EXPECT_EQ (serious.levelName, "SERIOUS ERROR");
    ErrorLog (file, clock.get()).write (serious);
    EXPECT_TRUE (file.loadFileAsString().startsWith ("5 Mar 2024 9:07:03 - SERIOUS - corelib"));
}

TEST_F (ErrorLogs, TimeStampsUseTwoDigitMinutesAndSecondsOnA24HourClock)
{
    EXPECT_EQ (LogFile::formatTimeStamp (juce::Time (2023, 11, 31, 23, 5, 9, 0, true)),
               "31 Dec 2023 23:05:09");
    EXPECT_EQ (LogFile::formatTimeStamp (juce::Time (2024, 0, 1, 0, 0, 0, 0, true)), "1 Jan 2024 0:00:00");
}

TEST_F (ErrorLogs, ErrorLogWritesAtMostSixteenLinesInThreeSeconds)
{
    auto file = createFile ("orvane_plugin.log");
    ErrorLog log (file, clock.get());

    for (int i = 0; i < 20; ++i)
    {
        // The last of the twenty comes at 950 ms, well within three seconds, so the count alone
        // decides: reports 0 to 15 pass and 16 to 19 are dropped.
        clock.milliseconds = 100000 + (juce::uint32) i * 50;
        log.write (makeRecord (2, "report " + juce::String (i)));
    }

    auto lines = readLines (file);
    ASSERT_EQ (lines.size(), 16);
    EXPECT_TRUE (lines[15].endsWith ("report 15\r"));

    clock.milliseconds = 100000 + 2999;
    log.write (makeRecord (2, "still in the first window"));
    EXPECT_EQ (readLines (file).size(), 16);

    // The window runs from its first line at 100000: 2999 ms later it still takes no more lines,
    // and at 3000 ms a new one begins with a fresh allowance of sixteen.
    clock.milliseconds = 100000 + 3000;
    for (int i = 0; i < 20; ++i)
        log.write (makeRecord (2, "second window " + juce::String (i)));

    lines = readLines (file);
    ASSERT_EQ (lines.size(), 32);
    EXPECT_TRUE (lines[16].endsWith ("second window 0\r"));

    // The millisecond counter wraps after 49 days; the window must still close.
    clock.milliseconds = 0xfffffff0u;
    for (int i = 0; i < 16; ++i)
        log.write (makeRecord (2, "before the wrap"));
    // In unsigned arithmetic 2984 - 0xfffffff0 is 3000 ms, just enough to open a new window. A
    // comparison of the raw values would see time run backwards.
    clock.milliseconds = 3000 - 0x10u;
    log.write (makeRecord (2, "after the wrap"));
    EXPECT_TRUE (readLines (file).joinIntoString ("").contains ("after the wrap"));
}

TEST_F (ErrorLogs, LinesFromTwoThreadsNeverInterleave)
{
    auto file = createFile ("orvane_plugin.log");
    ErrorLog log (file, clock.get());

    // Longer than the write buffer, so an unguarded line would reach the file in pieces.
    const auto longText = juce::String::repeatedString ("x", 40000);

    auto writeLines = [&] (const juce::String& name)
    {
        // Two threads with 8 lines each make 16, just what the limit lets through while the clock
        // stands still.
        for (int i = 0; i < 8; ++i)
            log.write (makeRecord (2, name + longText + name));
    };

    std::thread a (writeLines, "A");
    std::thread b (writeLines, "B");
    a.join();
    b.join();

    const auto lines = readLines (file);
    ASSERT_EQ (lines.size(), 16);

    for (const auto& line : lines)
    {
        const auto message = line.fromFirstOccurrenceOf ("(61) ", false, false).trimCharactersAtEnd ("\r");
        EXPECT_TRUE (message == "A" + longText + "A" || message == "B" + longText + "B");
    }
}

TEST_F (ErrorLogs, LogsAreWrittenOnlyWhereTheirFileAlreadyExists)
{
    auto writeAll = [this]
    {
        ErrorLog (ErrorLog::getDefaultFile(), clock.get()).write (makeRecord (2, "error"));
        PluginLogs (PluginLogs::getDefaultFile(), clock.get())
            .debug ("void Slider::valueChanged()", "plugin");
        DebugLog (DebugLog::getDefaultFile(), clock.get())
            .write ("void setStateInformation (const void*, int)", "debug");
    };

    writeAll();
    EXPECT_EQ (home.listFiles(), juce::StringArray());

    // A folder of the log's name does not count.
    home.getFolder().getChildFile ("orvane_plugin.log").createDirectory();
    writeAll();
    EXPECT_EQ (home.listFiles(), juce::StringArray());
    home.getFolder().getChildFile ("orvane_plugin.log").deleteRecursively();

    const auto errorLog = createFile ("orvane_plugin.log");
    const auto pluginLog = createFile (".config/Orvane/Vexamond Sola/orvane.log");
    const auto debugLog = createFile ("OrvaneDebugLog.txt");
    EXPECT_EQ (ErrorLog::getDefaultFile(), errorLog);
    EXPECT_EQ (PluginLogs::getDefaultFile(), pluginLog);
    EXPECT_EQ (DebugLog::getDefaultFile(), debugLog);

    writeAll();
    EXPECT_EQ (errorLog.loadFileAsString(),
               "5 Mar 2024 9:07:03 - ERROR - corelib\\ovf_plugin\\interthread\\parameters (61) error\r\n");
    EXPECT_EQ (pluginLog.loadFileAsString(),
               "5 Mar 2024 9:07:03:[void Slider::valueChanged()|]  DEBUG: plugin\r\n");
    // "debug" is filled up to 50 characters (5 + 45), and the signature is cut at its opening
    // bracket, which leaves the space before it. The plugin log above keeps the brackets.
    EXPECT_EQ (debugLog.loadFileAsString(), "--  5 Mar 2024 9:07:03:debug" +
                                                juce::String::repeatedString (" ", 45) +
                                                " --- void setStateInformation \r\n");

    // A log deleted after it was switched on is not created again.
    ErrorLog log (errorLog, clock.get());
    errorLog.deleteFile();
    // Ten seconds take the log past its three-second window, so the missing file cannot be put
    // down to the line limit.
    clock.milliseconds += 10000;
    log.write (makeRecord (2, "after deletion"));
    EXPECT_FALSE (errorLog.exists());
}

TEST_F (ErrorLogs, DebugLogPadsShortTextsAndKeepsLongOnes)
{
    const auto time = clock.now;
    // The text column is 50 wide, so "abc" gets 47 spaces; the 70 characters below exceed it and
    // get none.
    const auto shortLine = DebugLog::formatLine ("f", "abc", time);
    EXPECT_EQ (shortLine, "--  5 Mar 2024 9:07:03:abc" + juce::String::repeatedString (" ", 47) + " --- f\n");

    const auto longText = juce::String::repeatedString ("y", 70);
    EXPECT_EQ (
        DebugLog::formatLine ("void OrvaneProcessor::setStateInformation (const void*, int)", longText, time),
        "--  5 Mar 2024 9:07:03:" + longText + " --- void OrvaneProcessor::setStateInformation \n");
}

class SystemErrorReports : public ErrorLogs
{
protected:
    // The base fixture's members already exist here, so the log file lands in the temporary home.
    void SetUp() override
    {
        logFile = createFile ("orvane_plugin.log");
        SystemErrorBuffer::deleteInstance(); // a fresh buffer finds the log in the test's home
    }

    // Runs while the temporary home still exists, so the buffer goes before its log file does, and
    // no pending report reaches the next test.
    void TearDown() override { SystemErrorBuffer::deleteInstance(); }

    // Fetches the instance on each call, since a reference kept across deleteInstance would
    // dangle; the next call makes a new one.
    static SystemErrorBuffer& buffer() { return *SystemErrorBuffer::getInstance(); }

    juce::File logFile;
};

TEST_F (SystemErrorReports, ReportsAboveInfoWaitForDisplayAndAllAreLogged)
{
    reportSystemError (errorLevelInfo, "corelib\\ovf_core\\utils\\ovf", 10, "just so you know");
    EXPECT_EQ (buffer().getNumRecords(), 0);

    reportSystemError (3, "corelib\\ovf_core\\utils\\ovf", 11, "Error loading (%s).", "Default");
    ErrorRecord shown;
    ASSERT_TRUE (buffer().getOldest (shown));
    EXPECT_EQ (shown.message, "Error loading (Default).");
    EXPECT_EQ (shown.levelName, "INVALID");
    EXPECT_EQ (shown.line, "11");
    EXPECT_EQ (shown.file, "corelib\\ovf_core\\utils\\ovf");
    EXPECT_EQ (shown.sender, &buffer());

    // Closing the dialog removes the record it showed.
    buffer().removeMatching (shown);
    EXPECT_EQ (buffer().getNumRecords(), 0);

    const auto lines = readLines (logFile);
    ASSERT_EQ (lines.size(), 2);
    // The start of the line is left out of the comparison, because these reports are not given the
    // test's clock.
    EXPECT_TRUE (lines[0].contains (" - INFO - corelib\\ovf_core\\utils\\ovf (10) just so you know"));
    EXPECT_TRUE (
        lines[1].contains (" - INVALID - corelib\\ovf_core\\utils\\ovf (11) Error loading (Default)."));
}

TEST_F (SystemErrorReports, AtMostFivePendingReportsAreKept)
{
    for (int i = 0; i < 7; ++i)
        reportSystemError (errorLevelError, "f", i, "report %s", juce::String (i));

    // The buffer stops at its maximum while the log takes all seven, which is within its limit of
    // sixteen lines. A full buffer does not push out its oldest report to make room.
    EXPECT_EQ (buffer().getNumRecords(), SystemErrorBuffer::maxPending);
    EXPECT_EQ (readLines (logFile).size(), 7);

    ErrorRecord oldest;
    ASSERT_TRUE (buffer().getOldest (oldest));
    EXPECT_EQ (oldest.message, "report 0");
}

TEST_F (SystemErrorReports, SeriousReportsAskToBeReportedWhereThereIsAnAddress)
{
    // The address outlasts the test, so it is put back at the end.
    const auto oldAddress = getSupportEmailAddress();

    struct Case
    {
        const char* address;
        const char* message;
    };

    // An empty address drops the whole request, not just the address. The format has no "%s", so
    // the extra argument "ignored" must leave no trace.
    const Case cases[] = {
        {"help@example.org",
         "a format without the marker Please report this to help@example.org. Include a screenshot of this "
         "message and a summary of what you were doing when it appeared.  This shouldn't happen and we need "
         "to get it fixed."},
        {"", "a format without the marker"},
    };

    for (const auto& c : cases)
    {
        // Without this, getOldest would return the first case's record again.
        buffer().clear();
        setSupportEmailAddress (c.address);
        reportSystemError (errorLevelSerious, "f", 1, "a format without the marker", "ignored");

        ErrorRecord shown;
        // An ASSERT would leave the test here on failure and skip putting the address back.
        EXPECT_TRUE (buffer().getOldest (shown));
        EXPECT_EQ (shown.levelName, "SERIOUS ERROR");
        EXPECT_EQ (shown.message, c.message) << c.address;
    }

    setSupportEmailAddress (oldAddress);
}

TEST_F (SystemErrorReports, WithoutAnErrorLogReportsAreStillShown)
{
    // SetUp has created the log, so the file is removed, and then any buffer, so that the next
    // report builds one that finds no log.
    logFile.deleteFile();
    SystemErrorBuffer::deleteInstance();

    reportSystemError (errorLevelError, "f", 1, "shown but not logged");
    EXPECT_EQ (buffer().getNumRecords(), 1);
    EXPECT_EQ (home.listFiles(), juce::StringArray());
}

TEST_F (SystemErrorReports, ReadOnlyPluginLogIsReportedButStaysSwitchedOn)
{
    auto pluginLog = createFile (".config/Orvane/Vexamond Sola/orvane.log");
    pluginLog.setReadOnly (true);

    PluginLogs logs;
    EXPECT_TRUE (logs.isEnabled());

    // No write has been tried yet, so building the log is what raises the report.
    ErrorRecord shown;
    ASSERT_TRUE (buffer().getOldest (shown));
    EXPECT_EQ (shown.level, errorLevelError);
    EXPECT_EQ (shown.file, "corelib\\ovf_core\\utils\\ovf");
    EXPECT_EQ (shown.line, "67");
    EXPECT_EQ (shown.message,
               "Warning: No write access to " + pluginLog.getFullPathName() +
                   ". You may want to check that this folder exists and the permissions are "
                   "correct.  The plugin will need to write to this location to save presets.");

    logs.write ("tag", "lost"); // must not fail loudly
}

} // namespace
} // namespace ovf
