/*
 * Builds plug-in states with hand-made stored objects inside, loads them into a hosted plug-in and
 * checks what it saves back. Each test edits the XML of a fresh chunk, then feeds every save into
 * the next restore, so growth or loss adds up over the cycles. One test watches size and object
 * count for a readable sample beside an unknown kind; the other demands that unreadable samples
 * come back unaltered.
 */
#include "HostTest.h"
#include "PluginChunk.h"

namespace
{
/** A 16-bit mono PCM WAV file of the given length, built byte by byte; its
    data chunk may claim another length than it holds. */
juce::MemoryBlock makeWav (int numSamples, juce::uint32 declaredDataSize = 0)
{
    juce::MemoryOutputStream out;
    // For 3000 samples this is 6000 bytes, so the RIFF size below is 6036 and the whole file 6044
    // bytes.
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
    // Zero stands for the true size, so a claim of zero bytes cannot be made for a file with
    // samples. The RIFF size above keeps to the true length either way.
    out.writeInt ((int) (declaredDataSize != 0 ? declaredDataSize : dataSize));

    for (int i = 0; i < numSamples; ++i)
        out.writeShort ((short) ((i * 37) % 2000));

    return out.getMemoryBlock();
}

// The parent owns the returned element, so callers add attributes through the pointer but must not
// delete it.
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

    // The reference is the first save, not the edited chunk: the plug-in may write the XML
    // differently from the test, but from then on the size must hold.
    EXPECT_EQ (sizes, std::vector<size_t> (4, sizes.front()));

    const auto xml = PluginChunk::parse (chunk);
    ASSERT_NE (xml, nullptr);
    const auto* other = xml->getChildByName ("other");
    ASSERT_NE (other, nullptr);
    int subtrees = 0;

    // Only direct children count. Equal sizes alone would not show an object lost before the first
    // save.
    for (auto* subtree : other->getChildWithTagNameIterator ("serialized_object"))
        subtrees += subtree != nullptr ? 1 : 0;

    EXPECT_EQ (subtrees, 2) << "one subtree per object";
    EXPECT_NE (other->getChildByAttribute ("object_type", "audiosamplefile"), nullptr);
    EXPECT_NE (other->getChildByAttribute ("payload", "kept"), nullptr);
}

TEST_P (StoredObject, ASampleThatCannotBeReadIsSavedExactlyAsItCameAtEverySave)
{
    ASSERT_TRUE (plugin->prepare());

    const auto valid = makeWav (3000).toBase64Encoding();
    auto damaged = makeWav (3000);
    // Byte 8 follows "RIFF" and the four size bytes; the length and all other bytes stay valid.
    static_cast<char*> (damaged.getData())[8] = 'X'; // no longer "WAVE"

    const struct
    {
        const char* name;
        juce::String data;
        const char* rate;
    } cases[] = {
        {"a rate no WAV file holds", valid, "0.5"},
        {"a damaged WAV file", damaged.toBase64Encoding(), "48000"},
        {"a data chunk claiming 2^31 bytes", makeWav (64, 0x80000000u).toBase64Encoding(), "48000"},
        {"no rate", valid, nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::XmlElement holder ("holder");
        auto& original = *addTypedSubtree (holder, "audiosamplefile", "sample");
        original.setAttribute ("sample_data", c.data);
        original.setAttribute ("sample_filename", "kept.wav");

        // A null rate leaves the attribute out altogether, which differs from an empty one.
        if (c.rate != nullptr)
            original.setAttribute ("sample_rate", c.rate);

        auto chunk = PluginChunk::edit (plugin->getPluginChunk(),
                                        [&] (juce::XmlElement& current)
                                        {
                                            auto& other = PluginChunk::getOther (current);

                                            // The same plug-in serves all cases, so its chunk
                                            // still holds the previous case's object. The check
                                            // below reads the first match and would find that one
                                            // instead.
                                            while (auto* old = other.getChildByName ("serialized_object"))
                                                other.removeChildElement (old, true);

                                            // The tree takes ownership of this copy; the original
                                            // stays in its holder for comparison.
                                            other.addChildElement (new juce::XmlElement (original));
                                        });

        // Saved at once (before the restore is applied) and once it has been,
        // then restored from what was saved.
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            plugin->setPluginChunk (chunk);

            // The first pass saves straight after setPluginChunk, the second after the wait. The
            // second save is what the next cycle restores.
            for (const bool applied : {false, true})
            {
                if (applied)
                    HostedPlugin::giveRestoreTimeToApply();

                chunk = plugin->getPluginChunk();
                const auto xml = PluginChunk::parse (chunk);
                ASSERT_NE (xml, nullptr);
                const auto* saved = PluginChunk::getOther (*xml).getChildByName ("serialized_object");
                ASSERT_NE (saved, nullptr);
                // With false, attribute order has to match too.
                EXPECT_TRUE (saved->isEquivalentTo (&original, false))
                    << "cycle " << cycle << (applied ? ", applied: " : ": ")
                    << saved->toString().substring (0, 300);
            }
        }
    }
}

INSTANTIATE_HOST_TEST (StoredObject);
} // namespace
