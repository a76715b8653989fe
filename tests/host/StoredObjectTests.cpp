#include "HostTest.h"
#include "PluginChunk.h"

namespace
{
/** A 16-bit mono PCM WAV file of the given length, built byte by byte. */
juce::MemoryBlock makeWav (int numSamples)
{
    juce::MemoryOutputStream out;
    const auto dataSize = (unsigned int) numSamples * 2;
    out.write ("RIFF", 4);
    out.writeInt ((int) (36 + dataSize));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);   // PCM
    out.writeShort (1);   // channels
    out.writeInt (48000); // sample rate
    out.writeInt (96000); // bytes per second
    out.writeShort (2);   // block align
    out.writeShort (16);  // bits per sample
    out.write ("data", 4);
    out.writeInt ((int) dataSize);

    for (int i = 0; i < numSamples; ++i)
        out.writeShort ((short) ((i * 37) % 2000));

    return out.getMemoryBlock();
}

juce::XmlElement* addTypedSubtree (juce::XmlElement& parent, const juce::String& type,
                                   const juce::String& propertyName)
{
    auto* subtree = parent.createNewChildElement ("serialized_object");
    subtree->setAttribute ("object_type", type);
    subtree->setAttribute ("object_version", 1);
    subtree->setAttribute ("object_property_name", propertyName);
    return subtree;
}

using StoredObject = HostTest;

TEST_P (StoredObject, SaveAndRestoreCyclesKeepTheStateOneSize)
{
    ASSERT_TRUE (plugin->prepare());

    // One stored sample the plug-in rebuilds, and one object of a kind it does not know.
    auto chunk = PluginChunk::edit (
        plugin->getPluginChunk(),
        [] (juce::XmlElement& current)
        {
            auto& other = PluginChunk::getOther (current);
            auto* sample = addTypedSubtree (other, "audiosamplefile", "sample");
            sample->setAttribute ("sample_data", makeWav (3000).toBase64Encoding());
            sample->setAttribute ("sample_filename", "a.wav");
            sample->setAttribute ("sample_rate", 48000.0);
            addTypedSubtree (other, "kind_from_a_later_version", "later")->setAttribute ("payload", "kept");
        });

    std::vector<size_t> sizes;

    for (int cycle = 0; cycle < 4; ++cycle)
    {
        plugin->restorePluginChunk (chunk);
        chunk = plugin->getPluginChunk();
        sizes.push_back (chunk.getSize());
    }

    EXPECT_EQ (sizes, std::vector<size_t> (4, sizes.front()));

    const auto xml = PluginChunk::parse (chunk);
    ASSERT_NE (xml, nullptr);
    const auto* other = xml->getChildByName ("other");
    ASSERT_NE (other, nullptr);
    int subtrees = 0;

    for (auto* subtree : other->getChildWithTagNameIterator ("serialized_object"))
        subtrees += subtree != nullptr ? 1 : 0;

    EXPECT_EQ (subtrees, 2) << "one subtree per object";
    EXPECT_NE (other->getChildByAttribute ("object_type", "audiosamplefile"), nullptr);
    EXPECT_NE (other->getChildByAttribute ("payload", "kept"), nullptr);
}

INSTANTIATE_HOST_TEST (StoredObject);
} // namespace
