/*
 * Checks the bridge that keeps three plugin parameters in step between the store tree, the live
 * values and the host. Store edits go out to the host at once as recorded events, while host
 * values change the live value first and reach the store when timerCallback runs. The fixture's
 * HostRecorder listens to the processor, so tests compare its event list and clear it between
 * steps. The tests call the timer and async handlers directly. The last two tests build a bridge
 * of their own around a bare processor, to look at its starting values.
 */
#include <support/HostRecorder.h>
#include <support/ProcessorFixture.h>
#include <support/StubEditor.h>

#include <ovf_plugin/interthread/PluginJobQueues.h>
#include <ovf_plugin/interthread/parameters.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>
#include <ovf_plugin/store/ApplyStoreChange.h>
#include <ovf_plugin/store/PluginStore.h>

#include <cmath>
#include <limits>

using ovftest::HostRecorder;
using ovftest::ProcessorFixture;
using ovftest::SettingsSandbox;

// The host side is JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace ovf;

namespace
{
class ParameterBridgeTest : public ProcessorFixture
{
protected:
    // The base SetUp comes first because the next line already uses the processor.
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        processor->addListener (&host);
    }

    // Mirrors SetUp: the recorder is taken off the processor before the base class tears down, so
    // the processor keeps no pointer to a member of this fixture.
    void TearDown() override
    {
        processor->removeListener (&host);
        ProcessorFixture::TearDown();
    }

    // The path is looked up from the root on each call, so the helper finds the node now in the
    // tree even after a load has put new ones there.
    juce::ValueTree valueNode (int index)
    {
        return StorePath (processor->getStore().getRoot(), PluginParameterDatabase::getValuePath (index))
            .find();
    }

    juce::var storeValue (int index) { return valueNode (index).getProperty ("value"); }
    void setStoreValue (int index, const juce::var& value)
    {
        // Passing nullptr leaves the edit out of any undo history. Tree listeners run inside
        // setProperty, so the host events can be checked on the next line.
        valueNode (index).setProperty ("value", value, nullptr);
    }

    PluginParameterDatabase& bridge() { return processor->getParameterDatabase(); }

    HostRecorder host;
};

/** A processor with nothing of its own, for a bridge without a product around it. */
using BareProcessor = ovftest::StubProcessor;
} // namespace

// Covers both directions of the mapping. For pan, 0.5 on -1 to 1 becomes (0.5 + 1) / 2 = 0.75; for
// the skewed range, 1 of 4 becomes 0.25 to the power 0.5 = 0.5. A NaN is taken as the minimum.
TEST (ParameterRepresentation, MapsBetweenItsRangeAndTheHostScale)
{
    const ParameterRepresentation width (0, "Stereo Width", {}, 0.0f, 3.0f, 1.0f, 1.0f);
    const ParameterRepresentation pan (2, "Stereo Pan", "%", -1.0f, 1.0f, 0.0f, 1.0f);
    const ParameterRepresentation skewed (1, "Skewed", {}, 0.0f, 4.0f, 0.0f, 0.5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        // A reference, so the three representations above must outlive the table.
        const ParameterRepresentation& p;
        float value, normalised, limited;
    };

    const Case cases[] = {
        {width, 1.5f, 0.5f, 1.5f},        {width, 0.0f, 0.0f, 0.0f},  {width, -1.0f, 0.0f, 0.0f},
        {width, 4.0f, 4.0f / 3.0f, 3.0f}, // normalise does not limit
        {pan, -1.0f, 0.0f, -1.0f},        {pan, 0.5f, 0.75f, 0.5f},   {pan, nan, 0.0f, -1.0f},
        {skewed, 1.0f, 0.5f, 1.0f},       {skewed, 4.0f, 1.0f, 4.0f},
    };

    for (auto& c : cases)
    {
        EXPECT_NEAR (c.p.normalise (c.value), c.normalised, 1e-6f) << c.p.name << " " << c.value;
        EXPECT_EQ (c.p.limit (c.value), c.limited) << c.p.name << " " << c.value;

        // The way back is checked only for values that limit leaves alone. A width of 4 is skipped
        // because it was limited to 3, and NaN is skipped because it compares unequal to
        // everything.
        if (c.value == c.limited)
        {
            EXPECT_NEAR (c.p.denormalise (c.normalised), c.value, 1e-5f) << c.p.name << " " << c.value;
        }
    }

    EXPECT_EQ (pan.range, 2.0f);

    // The host reads what the knob shows, the label taking the place of the knob's unit.
    SliderBase knob;
    knob.setRange (-1.0, 1.0);
    knob.units = "%";

    for (float value : {-1.0f, -0.25f, 0.0f, 0.3f, 0.25f, 1.0f})
        EXPECT_EQ (pan.getValueText (value), knob.getTextFromValue (value)) << value;
}

TEST_F (ParameterBridgeTest, EditsFromTheStoreReachTheHostInsideAGesture)
{
    // Parameter 0 runs from 0 to 3, so 1.5 is sent as 0.5.
    setStoreValue (0, 1.5);
    EXPECT_EQ (host.events, juce::StringArray ({"begin0", "p0=0.5000", "end0"}));
    EXPECT_FLOAT_EQ (bridge().getLiveValue (0), 1.5f);
    EXPECT_FLOAT_EQ (bridge().getHostSetValue (0), 1.5f);

    // While an editor control holds the gesture, the bridge opens none of its own.
    host.events.clear();
    // Setting the held flag by hand stands in for a control being dragged. The two writes must
    // then give bare value events: on -1 to 1, 0.5 becomes 0.75 and 1.0 becomes 1.
    processor->getGestureState().held[1] = true;
    setStoreValue (1, 0.5);
    setStoreValue (1, 1.0);
    EXPECT_EQ (host.events, juce::StringArray ({"p1=0.7500", "p1=1.0000"}));
    processor->getGestureState().held[1] = false;

    // Out of range or not a number: limited before it is sent.
    host.events.clear();
    // 4.0 is limited to 3 and sent as 1. Both -2 and "abc" end at the minimum of -1 and are sent
    // as 0; had the text been read as the number zero, the host would see 0.5. The repeated 0 is
    // still sent with its own gesture.
    setStoreValue (0, 4.0);
    setStoreValue (2, -2);
    setStoreValue (2, "abc");
    EXPECT_EQ (host.events, juce::StringArray ({"begin0", "p0=1.0000", "end0", "begin2", "p2=0.0000", "end2",
                                                "begin2", "p2=0.0000", "end2"}));
    EXPECT_EQ (storeValue (0), juce::var (4.0)) << "the store keeps what was written";

    // Other properties and other nodes below the parameters are not sent.
    host.events.clear();
    // The first edit has the wrong property on a node below a parameter; the second has the right
    // property name on a node that is no parameter's value node.
    StorePath (processor->getStore().getRoot(), "/current/params/0/metadata")
        .find()
        .setProperty ("max", 9, nullptr);
    StorePath (processor->getStore().getRoot(), "/current/params").find().setProperty ("value", 1, nullptr);
    EXPECT_TRUE (host.events.isEmpty());
}

TEST_F (ParameterBridgeTest, HostValuesReachTheStoreAtTheNextTickWithoutAnEcho)
{
    // The host speaks in 0 to 1, so 0.5 of the range 0 to 3 is a live value of 1.5 straight away.
    processor->setParameter (0, 0.5f);
    EXPECT_FLOAT_EQ (bridge().getLiveValue (0), 1.5f);
    EXPECT_EQ ((double) storeValue (0), 1.0) << "the store follows at the next tick";

    bridge().timerCallback();
    EXPECT_DOUBLE_EQ ((double) storeValue (0), 1.5);
    EXPECT_TRUE (host.events.isEmpty()) << "the bridge's own write is not sent back";

    // A tick with nothing new writes nothing.
    int writes = 0;
    {
        // Counts changes anywhere below the node it is attached to, so one listener on the params
        // node covers all parameters.
        struct Counter : juce::ValueTree::Listener
        {
            int& count;
            explicit Counter (int& c) : count (c) {}
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
        } counter (writes);

        // JUCE ties listeners to this ValueTree object rather than to the shared node, so the
        // local has to stay alive while the writes are counted.
        auto params = StorePath (processor->getStore().getRoot(), "/current/params").find();
        params.addListener (&counter);
        bridge().timerCallback();
        params.removeListener (&counter);
    }
    EXPECT_EQ (writes, 0);
}

TEST_F (ParameterBridgeTest, APresetLoadSendsAllThreeInIndexOrderWithoutGestures)
{
    // Edits to a detached copy reach no listener of the live tree; the host hears of them only
    // once the change is applied.
    auto loaded = processor->getStore().getCurrent().createCopy();

    for (int index = 0; index < 3; ++index)
        loaded.getChildWithName ("params")
            .getChildWithName (juce::String (index))
            .getChildWithName ("value")
            .setProperty ("value", index == 0 ? 3.0 : 0.5, nullptr);

    ASSERT_TRUE (applyStoreChange (processor->getStore().getCurrent(), loaded));

    ASSERT_FALSE (host.events.isEmpty());
    // A load may send more than one pass, but each pass must be complete and run p0, p1, p2, hence
    // the modulus here and in the loop.
    EXPECT_EQ (host.events.size() % 3, 0);

    for (int i = 0; i < host.events.size(); ++i)
        EXPECT_TRUE (host.events[i].startsWith ("p" + juce::String (i % 3)))
            << host.events.joinIntoString (" ");

    EXPECT_EQ (host.events.joinIntoString (" ").indexOf ("begin"), -1);
    EXPECT_EQ (host.events[host.events.size() - 1], "p2=0.7500");
    EXPECT_FLOAT_EQ (processor->getParameter (0), 1.0f);
    EXPECT_FLOAT_EQ (bridge().getLiveValue (1), 0.5f);

    // The bridge follows the new nodes.
    host.events.clear();
    // An edit after the load arrives with a gesture again, and 0.0 on -1 to 1 is sent as 0.5.
    setStoreValue (1, 0.0);
    EXPECT_EQ (host.events, juce::StringArray ({"begin1", "p1=0.5000", "end1"}));
}

TEST_F (ParameterBridgeTest, ARestoredValueOutsideStaleMetadataIsKept)
{
    auto state = processor->getStore().getCurrent().createCopy();
    auto parameter = state.getChildWithName ("params").getChildWithName ("0");
    // The saved metadata claims a maximum of 2 while the value is 2.5. The bridge's own range of 0
    // to 3 has to win, giving 2.5 / 3 for the host and an unchanged 2.5 in the store.
    parameter.getChildWithName ("metadata").setProperty ("max", 2.0, nullptr);
    parameter.getChildWithName ("value").setProperty ("value", 2.5, nullptr);

    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*state.createXml(), chunk);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    // The deferred part of the restore and then the timer tick are run by hand, in that order, so
    // the checks see the store after both.
    processor->handleAsyncUpdate();
    bridge().timerCallback();

    EXPECT_NEAR (processor->getParameter (0), 2.5f / 3.0f, 1e-6f);
    EXPECT_NEAR ((double) storeValue (0), 2.5, 1e-6);
}

TEST_F (ParameterBridgeTest, AStoreValueThatIsNotFiniteOrOutOfRangeStartsTheEngineInRange)
{
    // These values must be in the store before the second bridge is constructed, as its starting
    // values are what is tested.
    setStoreValue (0, -3.0);
    setStoreValue (1, "nan");
    setStoreValue (2, std::numeric_limits<double>::infinity());

    BareProcessor other;
    ParameterGestureState gestures;
    // Works on the fixture's store and queues but with its own processor and gesture state. Both
    // are declared before it and so outlive it.
    PluginParameterDatabase restarted (gestures, processor->getJobQueues(), processor->getStore(), other);

    // -3 is limited to 0, "nan" becomes the minimum of -1, and infinity becomes the maximum of 1.
    const float expected[] = {0.0f, -1.0f, 1.0f};

    for (int index = 0; index < PluginParameterDatabase::numParameters; ++index)
    {
        const auto& record = restarted.getSmoothingRecords().records[index];
        EXPECT_EQ (record.live->load(), expected[index]) << index;
        // The smoothed value starts equal to the live target, so there is no distance left to
        // glide at the start.
        EXPECT_EQ (record.smoothed, expected[index]) << index;
        EXPECT_EQ (record.readLiveTarget(), expected[index]) << index;
    }
}

TEST (ParameterBridge, AParameterWithoutADefinitionGetsAPlaceholder)
{
    SettingsSandbox settings;
    PluginJobQueues queues;
    // With nullptr as its first argument the store here has no parameter nodes, which the lookup
    // at the end of the test confirms for index 0.
    PluginStore store (nullptr, queues.getToAudioThread());
    BareProcessor processor;
    ParameterGestureState gestures;
    PluginParameterDatabase bridge (gestures, queues, store, processor);

    for (int index = 0; index < PluginParameterDatabase::numParameters; ++index)
    {
        auto& placeholder = bridge.getRepresentation (index);
        EXPECT_EQ (placeholder.name, "Unused Parameter");
        EXPECT_EQ (placeholder.minimum, 0.0f);
        EXPECT_EQ (placeholder.maximum, 1.0f);
        EXPECT_EQ (placeholder.range, 1.0f);

        const auto& record = bridge.getSmoothingRecords().records[index];
        // Compares addresses: the record must point at the bridge's own representation, not at a
        // copy.
        EXPECT_EQ (record.representation, &placeholder);
        EXPECT_EQ (record.live->load(), 0.0f) << "a missing parameter node reads as 0";
    }

    bridge.timerCallback();
    EXPECT_FALSE (StorePath (store.getRoot(), PluginParameterDatabase::getValuePath (0)).find().isValid())
        << "the timer creates nothing";

    // The store's first snapshot is released by running it, as the processor does at teardown.
    queues.getToAudioThread().processAll();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
