/*
 * Checks that objects stored in a plugin's saved state come through repeated restores and saves.
 * Each test turns the processor's own state into XML, plants a "samples" element in it and hands
 * the binary chunk to setStateInformation. The chunk saved in one cycle is the input of the next,
 * so that whatever a save adds, drops or rewrites builds up and shows. The tests call
 * handleAsyncUpdate themselves to apply a restored state, with no message loop running.
 */
#include <support/ProcessorFixture.h>

#include <ovf_core/utils/AudioSampleFile.h>

using ovftest::ProcessorFixture;

namespace
{
juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

/** The processor's saved state with the child below "current" in place of
    any of its name. */
juce::MemoryBlock stateWithChild (juce::AudioProcessor& processor, std::unique_ptr<juce::XmlElement> child)
{
    const auto initial = saveState (processor);
    auto xml = juce::AudioProcessor::getXmlFromBinary (initial.getData(), (int) initial.getSize());

    // A state that does not parse as XML gives an empty block instead of a failure at this point.
    if (xml == nullptr)
        return {};

    // Removes each child of that name, not just the first, so that a lookup by name later finds
    // the planted one. The tag name is read here, before the child is released below.
    while (auto* old = xml->getChildByName (child->getTagName()))
        xml->removeChildElement (old, true);

    // The parent element deletes its children, so ownership passes to it.
    xml->addChildElement (child.release());
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
    return chunk;
}

using StoredObjectsStateTest = ProcessorFixture;

// Each case is restored and saved six times, and the saved element must equal the one planted,
// attribute for attribute. The last case can be decoded, which shows that good and bad samples are
// held to the same result.
TEST_F (StoredObjectsStateTest, AStoredSampleThatCannotBeReadIsSavedExactlyAsItCameAtEverySave)
{
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, 600);
    buffer->clear();
    buffer->setSample (0, 3, 0.25f);
    const auto validData =
        ovf::GarbageCollector::create<ovf::AudioSampleFile> (std::move (buffer), 48000.0, "v.wav")
            ->encodeSampleData();
    juce::MemoryBlock validFile;
    // The decoded bytes are needed so that one case can cut off the end of the file before
    // encoding it again.
    ASSERT_TRUE (validFile.fromBase64Encoding (validData));

    // 8-bit mono whose data chunk claims 2^31 samples.
    juce::MemoryBlock hugeCount;
    {
        // The block scope ends the stream before the block is used, and that trims the block to
        // the bytes written.
        juce::MemoryOutputStream out (hugeCount, false);
        out.write ("RIFF", 4);
        // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
        // the data header make 36, plus 64 bytes of audio.
        out.writeInt (36 + 64);
        out.write ("WAVEfmt ", 8);
        // Little-endian ints that each pack one or two header fields: 0x00010001 is format tag 1
        // and one channel, 0x00080001 is a block of 1 byte and 8 bits per sample.
        for (const int value : {16, 0x00010001, 48000, 48000, 0x00080001})
            out.writeInt (value);
        out.write ("data", 4);
        // At one byte per sample this length means 2147483648 samples, one more than an int can
        // hold, while 64 bytes follow.
        out.writeInt ((int) 0x80000000u);
        out.writeRepeatedByte (0x80, 64);
    }

    const struct
    {
        const char* name;
        juce::String data;
        juce::var rate;
    } cases[] = {
        {"a rate no WAV file holds", validData, "0.5"},
        {"a damaged WAV file",
         juce::MemoryBlock (validFile.getData(), validFile.getSize() - 100).toBase64Encoding(), 48000.0},
        {"a count of 2^31 samples", hugeCount.toBase64Encoding(), 48000.0},
        {"no rate", validData, {}},
        {"a sample that can be read", validData, 48000.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::XmlElement original ("serialized_object");
        original.setAttribute ("object_type", "audiosamplefile");
        original.setAttribute ("object_version", 1);
        original.setAttribute ("object_property_name", "sample");
        original.setAttribute ("sample_data", c.data);
        original.setAttribute ("sample_filename", "kept.wav");

        // A void rate leaves the attribute out altogether, which is not the same input as an empty
        // one.
        if (! c.rate.isVoid())
            original.setAttribute ("sample_rate", c.rate.toString());

        auto samples = std::make_unique<juce::XmlElement> ("samples");
        // Adds a copy, because the parent owns its children and the original is still needed for
        // the comparisons below.
        samples->addChildElement (new juce::XmlElement (original));
        auto chunk = stateWithChild (*processor, std::move (samples));

        // A save right after the restore, and after it has been applied.
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

            for (const bool applied : {false, true})
            {
                if (applied)
                    processor->handleAsyncUpdate();

                // Overwrites the input chunk, so the next cycle restores the state saved after the
                // update was applied.
                chunk = saveState (*processor);
                const auto saved =
                    juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
                ASSERT_NE (saved, nullptr);
                const auto* savedSamples = saved->getChildByName ("samples");
                ASSERT_NE (savedSamples, nullptr);
                ASSERT_EQ (savedSamples->getNumChildElements(), 1);
                // With false the order of the attributes counts too, so a save that rebuilt the
                // element in another order would fail.
                EXPECT_TRUE (savedSamples->getFirstChildElement()->isEquivalentTo (&original, false))
                    << "cycle " << cycle << (applied ? ", applied: " : ": ")
                    << savedSamples->getFirstChildElement()->toString().substring (0, 400);
            }
        }
    }
}

// Pairs a sample that can be rebuilt with an object of unknown kind, since a save has to merge the
// two sources without losing or doubling either.
TEST_F (StoredObjectsStateTest, AStateWithAnObjectThatRebuildsAndOneThatDoesNotKeepsItsSize)
{
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, 2000);
    buffer->clear();
    buffer->setSample (1, 10, 0.5f);
    const ovf::AudioSampleFile::Ptr sample (
        ovf::GarbageCollector::create<ovf::AudioSampleFile> (std::move (buffer), 48000.0, "a.wav"));

    const auto initial = saveState (*processor);
    auto xml = juce::AudioProcessor::getXmlFromBinary (initial.getData(), (int) initial.getSize());
    ASSERT_NE (xml, nullptr);

    // The sample is written by the save code itself; the other object names a
    // kind this version does not know.
    juce::ValueTree samples ("samples");
    samples.setProperty ("sample", juce::var (sample.get()), nullptr);
    auto stored = ovf::Serializable::toValueTree (samples);
    stored.appendChild (juce::ValueTree ("serialized_object", {{"object_type", "kind_from_a_later_version"},
                                                               {"object_version", 1},
                                                               {"object_property_name", "other"},
                                                               {"payload", "kept as it was"}}),
                        nullptr);
    xml->addChildElement (stored.createXml().release());

    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
    std::vector<size_t> sizes;

    for (int cycle = 0; cycle < 4; ++cycle)
    {
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor->handleAsyncUpdate();
        chunk = saveState (*processor);
        // Sizes are taken from saves alone, not from the planted chunk, whose layout may differ
        // from what the processor writes.
        sizes.push_back (chunk.getSize());
    }

    // All four sizes must equal the first; an object added again at each save would make the later
    // ones larger.
    EXPECT_EQ (sizes, std::vector<size_t> (4, sizes.front()));

    const auto saved = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (saved, nullptr);
    const auto* savedSamples = saved->getChildByName ("samples");
    ASSERT_NE (savedSamples, nullptr);
    ASSERT_EQ (savedSamples->getNumChildElements(), 2) << saved->toString();

    juce::StringArray types;

    for (auto* subtree : savedSamples->getChildIterator())
        types.add (subtree->getStringAttribute ("object_type"));

    // Sorting makes the comparison independent of the order in which the two objects were saved.
    types.sort (false);
    EXPECT_EQ (types, juce::StringArray ({"audiosamplefile", "kind_from_a_later_version"}));
    EXPECT_EQ (savedSamples->getChildByAttribute ("object_type", "kind_from_a_later_version")
                   ->getStringAttribute ("payload"),
               "kept as it was");
}
} // namespace
