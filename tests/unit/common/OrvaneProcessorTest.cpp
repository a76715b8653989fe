/*
 * Drives the processor through its host-facing calls on one thread and checks where a value shows
 * up: in the normalised parameter, in a saved chunk or in the store. A restore or a host value is
 * visible to the host at once, while the store follows only when the message thread's work runs,
 * so the tests call handleAsyncUpdate() or timerCallback() by hand to choose that moment. Chunks
 * are built by editing a real save or by writing the header by hand, and are read back by cutting
 * the header off and parsing the XML. A short-lived second thread stands in for a host that saves
 * away from the message thread.
 */
#include <support/ProcessorFixture.h>

#include <cstring>
#include <functional>
#include <thread>
#include <utility>

using ovftest::ProcessorFixture;

// getParameter(), setParameter() and their like are deprecated in JUCE, yet they are the calls
// under test; the matching macro at the end restores the warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
// Builds a chunk by hand: magic, little-endian length, text, closing zero byte. The declared
// length is written as given and never compared with the text, so a test can make it zero,
// negative or too large.
juce::MemoryBlock makeChunk (const juce::String& xml, int declaredLength)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (declaredLength);
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Skips the 8 header bytes and leaves out the closing zero, 9 bytes in all, so the chunk must be
// longer than that: a chunk of 109 bytes yields 100 bytes of text.
juce::String chunkText (const juce::MemoryBlock& chunk)
{
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

class OrvaneProcessorTest : public ProcessorFixture
{
protected:
    juce::MemoryBlock getState()
    {
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        return chunk;
    }

    // Joins before returning, so the two threads never overlap; only the identity of the calling
    // thread differs from getState().
    juce::MemoryBlock getStateOnAnotherThread()
    {
        juce::MemoryBlock chunk;
        std::thread reader ([&] { processor->getStateInformation (chunk); });
        reader.join();
        return chunk;
    }

    // Returns the plain width, not the normalised one. The chunk must parse and hold the whole
    // path, as no pointer is checked; only a missing attribute is caught, by a fallback outside
    // the range of 0 to 3.
    static double chunkWidth (const juce::MemoryBlock& chunk)
    {
        auto xml = juce::parseXML (chunkText (chunk));
        return xml->getChildByName ("params")
            ->getChildByName ("0")
            ->getChildByName ("value")
            ->getDoubleAttribute ("value", -99.0);
    }

    // Reads the plain width from the store itself, which may lag behind what getParameter() and a
    // save report.
    double storeWidth() const
    {
        return StorePath (processor->getStore().getRoot(), ovf::PluginParameterDatabase::getValuePath (0))
            .find()
            .getProperty ("value");
    }

    /** A chunk of the current state with the width's store value replaced. */
    juce::MemoryBlock stateWithWidth (double width)
    {
        // Starting from a real save keeps everything but the width as it is now, so restoring the
        // result changes nothing else.
        auto xml = juce::parseXML (chunkText (getState()));
        xml->getChildByName ("params")->getChildByName ("0")->getChildByName ("value")->setAttribute ("value",
                                                                                                      width);
        // Writes a fresh header, since the edited text may differ in length from the saved one.
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
        return chunk;
    }
};

TEST_F (OrvaneProcessorTest, ChunkIsTheBinaryXmlBlockOfCurrentOnOneLine)
{
    const auto chunk = getState();
    const auto* bytes = static_cast<const char*> (chunk.getData());

    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (0, std::memcmp (bytes, "VC2!", 4));
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // The declared length counts the text alone; the other 9 bytes are the header of 8 and the
    // closing zero.
    EXPECT_EQ (chunk.getSize(), (size_t) length + 9);
    EXPECT_EQ (0, bytes[chunk.getSize() - 1]);

    const auto text = chunkText (chunk);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    auto xml = juce::parseXML (text);
    ASSERT_NE (nullptr, xml);
    EXPECT_TRUE (xml->hasTagName ("current"));
    EXPECT_NE (nullptr, xml->getChildByName ("params"));
    EXPECT_EQ (nullptr, xml->getChildByName ("definition"));
}

TEST_F (OrvaneProcessorTest, ARestoreIsWhatTheHostSeesAtOnceAndReachesTheStoreLater)
{
    // The address is kept to show that applying a restore updates the description in place or
    // leaves it alone, but does not replace it.
    const auto* description = &processor->getParameterDatabase().getRepresentation (0);
    const auto restored = stateWithWidth (2.5);

    processor->setStateInformation (restored.getData(), (int) restored.getSize());
    EXPECT_DOUBLE_EQ (1.0, storeWidth()) << "the store changes on the message thread only";
    EXPECT_NEAR (2.5 / 3.0, processor->getParameter (0), 1e-6);
    EXPECT_DOUBLE_EQ (2.5, chunkWidth (getState()));
    EXPECT_DOUBLE_EQ (2.5, chunkWidth (getStateOnAnotherThread()));

    // Called directly in place of the message loop, so the checks above are sure to run before the
    // restore is applied.
    processor->handleAsyncUpdate();
    EXPECT_DOUBLE_EQ (2.5, storeWidth());
    EXPECT_NEAR (2.5 / 3.0, processor->getParameter (0), 1e-6);
    EXPECT_DOUBLE_EQ (2.5, chunkWidth (getStateOnAnotherThread()));
    EXPECT_EQ (description, &processor->getParameterDatabase().getRepresentation (0))
        << "a host thread may still hold the description";
}

TEST_F (OrvaneProcessorTest, ASaveRightAfterAHostValueCarriesIt)
{
    // The width runs from 0 to 3, so a normalised 0.5 is 1.5 in the chunk.
    processor->setParameter (0, 0.5f);
    EXPECT_DOUBLE_EQ (1.0, storeWidth()) << "the store takes host values on a timer";
    EXPECT_DOUBLE_EQ (1.5, chunkWidth (getState()));
    EXPECT_DOUBLE_EQ (1.5, chunkWidth (getStateOnAnotherThread()));
}

TEST_F (OrvaneProcessorTest, AHostValueSetAfterARestoreWinsOverIt)
{
    const auto restored = stateWithWidth (2.5);
    processor->setStateInformation (restored.getData(), (int) restored.getSize());
    processor->setParameter (0, 0.2f);
    EXPECT_NEAR (0.6, chunkWidth (getState()), 1e-6);

    // Applying the queued 2.5 must not bring it back over the later host value, 0.2 * 3 = 0.6.
    processor->handleAsyncUpdate();
    EXPECT_NEAR (0.6, storeWidth(), 1e-6);
    EXPECT_NEAR (0.2f, processor->getParameter (0), 1e-6);
    EXPECT_NEAR (0.6, chunkWidth (getState()), 1e-6);
}

TEST_F (OrvaneProcessorTest, ABurstOfRestoresEndsWithTheLastOneEvenPastAFullStateFifo)
{
    // Far more restores than the state FIFO holds.
    const int count = 3 * ovf::OrvaneProcessor::stateFifoSize / 56;
    // Rising, distinct widths that end at exactly 3.0, so the last restore normalises to 1 and
    // cannot be mistaken for an earlier one.
    const auto widthOf = [count] (int i) { return 3.0 * (i + 1) / count; };

    for (int i = 0; i < count; ++i)
    {
        const auto restored = stateWithWidth (widthOf (i));
        processor->setStateInformation (restored.getData(), (int) restored.getSize());
    }

    EXPECT_NEAR (1.0, processor->getParameter (0), 1e-6);
    processor->handleAsyncUpdate();
    EXPECT_DOUBLE_EQ (widthOf (count - 1), storeWidth());

    // Once more, with the message thread draining part-way through.
    for (int i = 0; i < count; ++i)
    {
        // Runs the widths backwards, so the last restore now carries the smallest, widthOf (0),
        // and a leftover from the first round would show.
        const auto restored = stateWithWidth (widthOf (count - 1 - i));
        processor->setStateInformation (restored.getData(), (int) restored.getSize());

        if (i == count / 2)
            processor->handleAsyncUpdate();
    }

    processor->handleAsyncUpdate();
    EXPECT_DOUBLE_EQ (widthOf (0), storeWidth());
    EXPECT_DOUBLE_EQ (widthOf (0), chunkWidth (getState()));
}

TEST_F (OrvaneProcessorTest, TwoQueuedRestoresApplyInOrder)
{
    const auto first = stateWithWidth (0.5), second = stateWithWidth (2.0);
    processor->setStateInformation (first.getData(), (int) first.getSize());
    processor->setStateInformation (second.getData(), (int) second.getSize());
    processor->handleAsyncUpdate();
    EXPECT_NEAR (2.0 / 3.0, processor->getParameter (0), 1e-6);
}

TEST_F (OrvaneProcessorTest, ARestoreThatArrivesWhileAnOlderOneIsAppliedWinsWhole)
{
    // A VST3 host keeps whatever value the plug-in tells it and hands it back
    // with its next block. The newer restore arrives just as the older one is
    // being applied, between what the apply told the host and the host's
    // next block.
    struct HostCache : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            // The hook is cleared before it runs, so values reported during the newer restore
            // cannot start it again.
            if (onFirstValue != nullptr)
                std::exchange (onFirstValue, nullptr)();

            // Stored after the hook on purpose: the older value overwrites what the hook has just
            // re-read and is marked to be handed back.
            values[index] = value;
            pending[index] = true;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::function<void()> onFirstValue;
        float values[3] {};
        bool pending[3] {};
    } host;

    const auto older = stateWithWidth (2.5), newer = stateWithWidth (0.5);
    bool newerArrived = false;
    const auto restoreNewer = [&]
    {
        processor->setStateInformation (newer.getData(), (int) newer.getSize());

        // The host re-reads every value after a restore but leaves the pending marks standing.
        for (int index = 0; index < 3; ++index)
            host.values[index] = processor->getParameter (index);

        newerArrived = true;
    };

    processor->addListener (&host);
    processor->setStateInformation (older.getData(), (int) older.getSize());
    // Armed only after the older restore is queued, so the hook fires while it is applied and not
    // while it is handed in.
    host.onFirstValue = restoreNewer;
    processor->handleAsyncUpdate();

    // If the apply reported no value, the hook never ran; the newer restore then follows it, and
    // the same end state is expected.
    if (! newerArrived)
        restoreNewer();

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // The host's part before a block: each pending value goes back once, and only if it differs
    // from what the processor reports.
    for (int index = 0; index < 3; ++index)
        if (std::exchange (host.pending[index], false) &&
            host.values[index] != processor->getParameter (index))
            processor->setParameter (index, host.values[index]);

    processor->processBlock (buffer, midi);
    // Applies what is still queued, then lets the parameter timer carry values to the store, which
    // is checked below.
    processor->handleAsyncUpdate();
    processor->getParameterDatabase().timerCallback();
    // The listener is a local object and the processor outlives it, so it must be taken off before
    // the test returns.
    processor->removeListener (&host);

    EXPECT_NEAR (0.5 / 3.0, processor->getParameter (0), 1e-6);
    EXPECT_NEAR (0.5 / 3.0, host.values[0], 1e-6);
    EXPECT_DOUBLE_EQ (0.5, storeWidth());
    EXPECT_DOUBLE_EQ (0.5, chunkWidth (getState()));
}

TEST_F (OrvaneProcessorTest, MalformedChunksChangeNothing)
{
    // A width of 3.0 differs from the current 1.0, so a chunk wrongly accepted would alter the
    // state.
    const auto valid = stateWithWidth (3.0);
    const auto xml = chunkText (valid);
    juce::MemoryBlock wrongMagic (valid), random (256);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    juce::Random generator (99);
    generator.fillBitsRandomly (random.getData(), random.getSize());

    // In order: a header without text, a wrong first byte, a zero and a negative length, XML that
    // breaks off although its length of 16 is right, and noise from a fixed seed.
    const juce::MemoryBlock cases[] = {
        juce::MemoryBlock (valid.getData(), 8), wrongMagic, makeChunk (xml, 0), makeChunk (xml, -5),
        makeChunk ("<current><params", 16),     random,
    };

    const auto before = getState();

    for (auto& chunk : cases)
    {
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor->handleAsyncUpdate();
        EXPECT_EQ (before, getState());
    }

    // A null pointer with a positive size; the test passes if the call returns.
    processor->setStateInformation (nullptr, 100);
}

TEST_F (OrvaneProcessorTest, LengthPastTheEndReadsToTheEndOfTheData)
{
    const auto valid = stateWithWidth (3.0);
    const auto xml = chunkText (valid);
    const auto chunk = makeChunk (xml, xml.getNumBytesAsUTF8() + 1000);

    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    processor->handleAsyncUpdate();
    EXPECT_FLOAT_EQ (1.0f, processor->getParameter (0));
}

TEST_F (OrvaneProcessorTest, LegacyParameterCalls)
{
    EXPECT_EQ (3, processor->getNumParameters());
    EXPECT_EQ (juce::String ("Stereo Width"), processor->getParameterName (0));
    EXPECT_EQ (juce::String ("Stereo Rotation"), processor->getParameterName (1));
    EXPECT_EQ (juce::String ("Stereo Pan"), processor->getParameterName (2));

    // A default width of 1 in 0 to 3 gives a third; the other two sit mid-range.
    const float defaults[] = {1.0f / 3.0f, 0.5f, 0.5f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ (defaults[i], processor->getParameterDefaultValue (i));
        EXPECT_FLOAT_EQ (defaults[i], processor->getParameter (i));
    }

    processor->setParameter (0, 0.5f);
    EXPECT_FLOAT_EQ (1.5f, processor->getParameterDatabase().getLiveValue (0));
    // One past the last index, 2; the call must do no harm.
    processor->setParameter (3, 1.0f);
    processor->setParameter (1, 0.0f);
    EXPECT_FLOAT_EQ (0.0f, processor->getParameter (1)) << "the minimum normalises to 0";

    EXPECT_EQ (1, processor->getNumPrograms());
    EXPECT_EQ (0, processor->getCurrentProgram());
    EXPECT_EQ (juce::String ("Default"), processor->getProgramName (0)) << "hosts list the program by name";
    EXPECT_EQ (juce::String ("1"), processor->getInputChannelName (0));
    EXPECT_EQ (juce::String ("2"), processor->getOutputChannelName (1));
}

TEST_F (OrvaneProcessorTest, OtherThreadsReadTheStateAsTheMessageThreadLastSawIt)
{
    auto readOnAnotherThread = [this] { return getStateOnAnotherThread(); };

    const auto before = getState();
    EXPECT_EQ (before, readOnAnotherThread());

    // Changes the tree directly, without a parameter call or a restore, so only a save on this
    // thread picks it up.
    StorePath (processor->getStore().getRoot(), "/current/other")
        .findOrCreate()
        .setProperty ("output_mode", 2, nullptr);
    EXPECT_EQ (before, readOnAnotherThread()) << "not yet refreshed by the message thread";

    const auto after = getState(); // the message thread serialises afresh
    EXPECT_NE (before, after);
    EXPECT_EQ (after, readOnAnotherThread());
}

TEST_F (OrvaneProcessorTest, TheProductSetsTheTextGreys)
{
    EXPECT_EQ (0xffb2b2b2u, ovf::standardGrey.getARGB());
    EXPECT_EQ (0xffe6e6e6u, ovf::brightGrey.getARGB());
}

TEST_F (OrvaneProcessorTest, ARestoreStillQueuedAtTeardownIsReleased)
{
    const auto restored = stateWithWidth (2.0);
    processor->setStateInformation (restored.getData(), (int) restored.getSize());
    // Nothing is expected explicitly: the destructor has to finish with the restore still queued,
    // and a leak shows only where a leak checker is running.
    processor.reset(); // must neither apply nor leak the queued tree
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
