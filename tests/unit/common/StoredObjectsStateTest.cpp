#include <support/ProcessorFixture.h>

#include <ovf_core/utils/AudioSampleFile.h>

namespace
{
juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

using StoredObjectsStateTest = ProcessorFixture;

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
        sizes.push_back (chunk.getSize());
    }

    EXPECT_EQ (sizes, std::vector<size_t> (4, sizes.front()));

    const auto saved = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (saved, nullptr);
    const auto* savedSamples = saved->getChildByName ("samples");
    ASSERT_NE (savedSamples, nullptr);
    ASSERT_EQ (savedSamples->getNumChildElements(), 2) << saved->toString();

    juce::StringArray types;

    for (auto* subtree : savedSamples->getChildIterator())
        types.add (subtree->getStringAttribute ("object_type"));

    types.sort (false);
    EXPECT_EQ (types, juce::StringArray ({"audiosamplefile", "kind_from_a_later_version"}));
    EXPECT_EQ (savedSamples->getChildByAttribute ("object_type", "kind_from_a_later_version")
                   ->getStringAttribute ("payload"),
               "kept as it was");
}
} // namespace
