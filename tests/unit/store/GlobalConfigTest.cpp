/*
 * Checks how GlobalConfig keeps the "config" node of a store and the file settings.dat in step,
 * within a settings sandbox. A configuration loads the file when it is built; set() then marks it
 * dirty, and timerCallback(), called by hand here, saves local changes or, if there are none,
 * takes over a file that changed on disk. Where two configurations meet, they have separate store
 * roots and share only the file. Damaged files and failed writes arrive as reports, which a
 * subclass collects. The last test covers the shared list of registered configurations.
 */
#include <support/SettingsSandbox.h>

#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/configuration.h>

#include <gtest/gtest.h>

#include <memory>

using ovftest::SettingsSandbox;

using namespace ovf;

namespace
{
/** A configuration whose reports the test can read. */
class RecordingConfig : public GlobalConfig
{
public:
    explicit RecordingConfig (const juce::ValueTree& storeRoot)
        : GlobalConfig (StorePath (storeRoot, "/config"))
    {
    }

    juce::StringArray reports;

private:
    // Virtual calls made while the base constructor runs do not reach this override, so only later
    // reports are collected. The tests for damaged files therefore write the file after
    // makeConfig() and let a tick read it.
    void report (int level, int line, const juce::String& text) override
    {
        reports.add (juce::String (level) + ":" + juce::String (line) + ":" + text);
    }
};

class GlobalConfigTest : public ::testing::Test
{
protected:
    std::unique_ptr<RecordingConfig> makeConfig (juce::ValueTree storeRoot = juce::ValueTree ("store"))
    {
        // A ValueTree node does not keep its parent alive. Holding the root here lets tests go up
        // from the config node with getParent().
        roots.push_back (storeRoot);
        return std::make_unique<RecordingConfig> (storeRoot);
    }

    void writeSettings (const juce::String& text)
    {
        auto file = sandbox.getSettingsFile();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }

    /** The bytes of settings.dat as text (each byte one character). */
    juce::String readSettingsBytes() const
    {
        // Stays empty if the file cannot be read, so the result is then an empty string and a
        // contains() check fails.
        juce::MemoryBlock bytes;
        sandbox.getSettingsFile().loadFileAsData (bytes);
        return juce::String (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    SettingsSandbox sandbox;
    std::vector<juce::ValueTree> roots;
};

const juce::String damagedReport (const juce::File& file)
{
    return "2:74:Error reading file " + file.getFullPathName() + ". Invalid format.";
}
} // namespace

TEST_F (GlobalConfigTest, WritesSettingsDatInItsExactFormat)
{
    auto config = makeConfig();
    // The bytes c3 a9 are UTF-8 for U+00E9, decimal 233, which the file must hold as &#233;. The r
    // after them is not a hex digit, so it ends the escape.
    config->set ("library_directory", juce::String (juce::CharPointer_UTF8 ("/home/us\xc3\xa9r/Presets")));
    config->set ("RunTourOnOpen", 2);
    config->set ("width_v2", 900);
    config->set ("height_v2", 600);
    config->set ("send_crash_reports", true);
    juce::ValueTree recent ("recent");
    recent.setProperty ("path", "a&b", nullptr);
    config->getNode().appendChild (recent, nullptr);

    EXPECT_TRUE (config->isDirty());
    config->timerCallback();
    EXPECT_FALSE (config->isDirty());

    // Every byte counts, including the CRLF line ends, the break after the second attribute and
    // the 8 spaces that align the next one with the text after "<config ". The boolean true is
    // written as 1.
    EXPECT_EQ (readSettingsBytes(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<config library_directory=\"/home/us&#233;r/Presets\" RunTourOnOpen=\"2\"\r\n"
               "        width_v2=\"900\" height_v2=\"600\" send_crash_reports=\"1\">\r\n"
               "  <recent path=\"a&amp;b\"/>\r\n"
               "</config>\r\n");
    EXPECT_TRUE (config->reports.isEmpty());
    EXPECT_GT (config->getRecordedModificationTime(), 0);

    // A second configuration reads back what the first wrote.
    auto reader = makeConfig();
    EXPECT_TRUE (reader->getNode().isEquivalentTo (config->getNode()))
        << reader->getNode().toXmlString() << config->getNode().toXmlString();
}

TEST_F (GlobalConfigTest, WritesNothingUntilASettingChanges)
{
    auto config = makeConfig();
    EXPECT_EQ (config->getNode().getNumProperties(), 0);
    EXPECT_EQ (config->getNode().getParent().getChild (0), config->getNode());
    EXPECT_FALSE (config->isTimerRunning()) << "its owner starts it once the store is built";

    config->timerCallback();
    config->timerCallback();
    EXPECT_FALSE (sandbox.getSettingsFile().exists());

    // The first call stores 0 because the property is missing. The second finds it there and
    // leaves it, so 0 counts as a value.
    config->setDefault ("RunTourOnOpen", 0);
    config->setDefault ("RunTourOnOpen", 5);
    EXPECT_EQ ((int) config->getNode().getProperty ("RunTourOnOpen"), 0);
    config->timerCallback();
    EXPECT_TRUE (sandbox.getSettingsFile().existsAsFile());

    // Setting a value it already has, or a default it already has, changes nothing.
    config->set ("RunTourOnOpen", 0);
    config->setDefault ("RunTourOnOpen", 3);
    EXPECT_FALSE (config->isDirty());

    // Deleting the file changes nothing in memory; the next change writes it again.
    ASSERT_TRUE (sandbox.getSettingsFile().deleteFile());
    config->timerCallback();
    EXPECT_EQ ((int) config->getNode().getProperty ("RunTourOnOpen"), 0);
    EXPECT_FALSE (sandbox.getSettingsFile().exists());

    config->set ("RunTourOnOpen", 1);
    config->timerCallback();
    EXPECT_TRUE (readSettingsBytes().contains ("RunTourOnOpen=\"1\""));
}

TEST_F (GlobalConfigTest, ChangesOnDiskAreTakenOverUnlessThereAreLocalOnes)
{
    auto first = makeConfig();
    auto second = makeConfig();

    first->set ("width_v2", 700);
    first->timerCallback();
    EXPECT_TRUE (second->fileChanged());
    second->timerCallback();
    EXPECT_EQ ((int) second->getNode().getProperty ("width_v2"), 700);
    EXPECT_FALSE (second->isDirty()) << "taking over the file is not a change of its own";

    // Within the same second, in the other direction.
    second->set ("height_v2", 500);
    // Both saves can fall within one second, so comparing times in whole seconds could miss this
    // one.
    second->timerCallback();
    first->timerCallback();
    EXPECT_EQ ((int) first->getNode().getProperty ("height_v2"), 500);

    // Both changed: the one that saves first is overwritten by the other.
    first->set ("width_v2", 1);
    second->set ("width_v2", 2);
    // The first saves 1. The second is dirty as well, so it does not load that 1 but writes 2 over
    // it. The first has no local changes by then and takes over the 2: the last save wins.
    first->timerCallback();
    second->timerCallback();
    EXPECT_EQ ((int) second->getNode().getProperty ("width_v2"), 2);
    first->timerCallback();
    EXPECT_EQ ((int) first->getNode().getProperty ("width_v2"), 2);
}

TEST_F (GlobalConfigTest, ReloadReplacesTheConfigNodeAsAWhole)
{
    juce::ValueTree root ("store");
    root.appendChild (juce::ValueTree ("current"), nullptr);
    auto config = makeConfig (root);
    // A ValueTree is a handle, and comparing two tells whether they share a node, not whether
    // their contents match. A handle kept across a reload goes on showing the old node.
    const auto before = config->getNode();

    writeSettings ("<?xml version=\"1.0\"?><config a=\"1\"><child b=\"2\"/></config>");
    config->timerCallback();

    EXPECT_NE (config->getNode(), before);
    EXPECT_EQ (root.getNumChildren(), 2);
    EXPECT_EQ (root.getChildWithName ("config"), config->getNode());
    EXPECT_EQ (config->getNode().getProperty ("a").toString(), "1");
    EXPECT_EQ (config->getNode().getChildWithName ("child").getProperty ("b").toString(), "2");
    EXPECT_FALSE (config->isDirty());
}

TEST_F (GlobalConfigTest, ADamagedFileIsReportedOncePerVersion)
{
    auto config = makeConfig();
    const auto file = sandbox.getSettingsFile();
    writeSettings ("this is not xml");
    config->timerCallback();

    ASSERT_EQ (config->reports, juce::StringArray (damagedReport (file)));
    EXPECT_EQ (config->getNode().getNumProperties(), 0);

    for (int tick = 0; tick < 4; ++tick)
        config->timerCallback();

    EXPECT_EQ (config->reports.size(), 1) << "the same damaged file is not reported at every tick";

    // Another damaged version is reported again; an element that is not
    // "config" counts as damaged too, and the settings stay as they were.
    config->set ("kept", 1);
    // This save replaces the damaged file with a good one; the text written next is a new damaged
    // version.
    config->timerCallback();
    writeSettings ("<?xml version=\"1.0\"?><current kept=\"2\"/>");
    config->timerCallback();
    config->timerCallback();
    EXPECT_EQ (config->reports.size(), 2);
    EXPECT_EQ ((int) config->getNode().getProperty ("kept"), 1);
    EXPECT_FALSE (config->getNode().getParent().getChildWithName ("current").isValid());

    writeSettings ("<?xml version=\"1.0\"?><config kept=\"3\"/>");
    config->timerCallback();
    EXPECT_EQ ((int) config->getNode().getProperty ("kept"), 3);
    EXPECT_EQ (config->reports.size(), 2);
}

TEST_F (GlobalConfigTest, ADamagedFileKeepsWhatIsReadableAndIsCopiedAsideBeforeItIsOverwritten)
{
    const juce::String readableSettings = "library_directory=\"/music/presets\" RunTourOnOpen=\"3\" "
                                          "send_crash_reports=\"0\"";
    const auto unknownObject = juce::String ("<serialized_object object_type=\"kind_from_a_later_version\" "
                                             "object_version=\"1\" object_property_name=\"thing\"/>");

    // In the first case the XML is well formed and only one nested object cannot be rebuilt, so
    // the settings around it survive. In the second the document breaks off inside its opening tag
    // and no settings are expected from it. The report's line number tells the two apart.
    const struct
    {
        const char* name;
        juce::String text;
        int reportLine;
        bool settingsKept;
    } cases[] = {
        {"an object that cannot be rebuilt, two levels down",
         "<?xml version=\"1.0\"?><config " + readableSettings + "><recent path=\"a\"><inner>" +
             unknownObject + "</inner></recent></config>",
         81, true},
        {"not a settings document", "<?xml version=\"1.0\"?><config " + readableSettings, 74, false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = sandbox.getSettingsFile();
        // Removes the settings and the damaged copy of the case before, which would otherwise be
        // loaded by the new configuration and upset the file count below.
        file.getParentDirectory().deleteRecursively();
        auto config = makeConfig();
        writeSettings (c.text);
        const auto damagedBytes = readSettingsBytes();

        for (int tick = 0; tick < 3; ++tick)
            config->timerCallback();

        EXPECT_EQ (config->reports,
                   juce::StringArray ("2:" + juce::String (c.reportLine) + ":Error reading file " +
                                      file.getFullPathName() + ". Invalid format."));
        const auto node = config->getNode();

        if (c.settingsKept)
        {
            EXPECT_EQ (node["library_directory"].toString(), "/music/presets");
            EXPECT_EQ ((int) node["RunTourOnOpen"], 3);
            EXPECT_EQ (node["send_crash_reports"].toString(), "0");
            EXPECT_EQ (node.getChildWithName ("recent")["path"].toString(), "a");
        }

        EXPECT_FALSE (config->getDamagedFileCopy().exists())
            << "nothing is copied until the file is overwritten";

        // Two local changes, each saved: the damaged bytes are kept once, beside the file.
        for (int change = 1; change <= 2; ++change)
        {
            // Saves 701, then 702. The first save must copy the damaged bytes aside before
            // overwriting them; the second must leave that copy alone, or it would hold the good
            // file with 701.
            config->set ("width_v2", 700 + change);
            config->timerCallback();
        }

        juce::MemoryBlock copied;
        ASSERT_TRUE (config->getDamagedFileCopy().loadFileAsData (copied));
        EXPECT_EQ (juce::String (static_cast<const char*> (copied.getData()), copied.getSize()),
                   damagedBytes);
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 2);
        EXPECT_EQ (config->getDamagedFileCopy().getFileName(), "settings.dat.damaged");

        auto reader = makeConfig();
        EXPECT_EQ ((int) reader->getNode()["width_v2"], 702);
        // A missing property converts to an empty string, which is expected where the damaged
        // file's settings could not be read.
        EXPECT_EQ (reader->getNode()["send_crash_reports"].toString(), c.settingsKept ? "0" : "");
        EXPECT_TRUE (reader->reports.isEmpty());
    }
}

TEST_F (GlobalConfigTest, AFailedWriteIsReportedAndNotRetriedUntilTheNextChange)
{
    // A folder (not empty) where the file should be: the write fails even for root.
    ASSERT_TRUE (sandbox.getSettingsFile().getChildFile ("inside").create());
    auto config = makeConfig();

    config->set ("width_v2", 800);
    // The folder is in the way at both ticks, yet only one report follows, because the first
    // attempt clears the dirty flag even though it failed. The value stays in memory.
    config->timerCallback();
    config->timerCallback();

    EXPECT_EQ (config->reports, juce::StringArray ("2:97:Could not write to configuration file " +
                                                   sandbox.getSettingsFile().getFullPathName()));
    EXPECT_FALSE (config->isDirty());
    EXPECT_EQ ((int) config->getNode().getProperty ("width_v2"), 800);
}

TEST_F (GlobalConfigTest, UnsavedChangesAreSavedWhenDestroyed)
{
    // The temporary configuration is destroyed at the end of this statement, so the save comes
    // from its destructor, without a tick.
    makeConfig()->set ("height_v2", 640);
    EXPECT_TRUE (readSettingsBytes().contains ("height_v2=\"640\""));
}

TEST (GlobalConfigList, HoldsTheRegisteredConfigurationsInCreationOrder)
{
    // Declared first and so destroyed last: both configurations are built and destroyed inside the
    // sandbox.
    SettingsSandbox sandbox;
    juce::ValueTree rootA ("store"), rootB ("store");
    GlobalConfig a (StorePath (rootA, "/config")), b (StorePath (rootB, "/config"));

    SharedGlobalConfigList handle;
    EXPECT_TRUE (handle->isEmpty());
    EXPECT_EQ (handle.getFirst(), nullptr);

    registerGlobalConfig (&a);
    registerGlobalConfig (&b);
    EXPECT_EQ (handle.get(), juce::Array<GlobalConfig*> ({&a, &b}));

    // Copied while both are registered, yet it sees the removals below, so the handles share one
    // list.
    const SharedGlobalConfigList copy (handle);
    unregisterGlobalConfig (&a);
    unregisterGlobalConfig (&a); // not registered any more: changes nothing
    EXPECT_EQ (copy.getFirst(), &b);
    // The list holds plain pointers, so both entries are taken out before a and b are destroyed.
    unregisterGlobalConfig (&b);
    EXPECT_TRUE (copy->isEmpty());
}
