/*
 * Drives damaged input through three ways that state enters the plug-in: host chunks, preset files
 * and settings.dat. A test builds a valid seed, lets the mutator change its text, feeds the result
 * in, and compares what the processor or the settings hold with what they held before. Refused
 * input must leave them unchanged, and the chunk and preset tests then check that the processor
 * still works. States are compared through comparableText rather than byte by byte, because a
 * stored sample carries a time.
 */
#include "PresetTargetFixture.h"

#include <ovf_core/utils/AudioSampleFile.h>
#include <ovf_core/utils/UntrustedXml.h>
#include <ovf_core/utils/ValidUtf8.h>
#include <support/FuzzInput.h>

#include <cmath>
#include <limits>

using ovftest::PresetTargetFixture;

// The tests use the deprecated AudioProcessor::getParameter; the END macro at the bottom brings
// the warning back.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using ovf::UntrustedXml;
using ovf::ValidUtf8;

std::string toBytes (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// Stops at the first zero byte, unlike the MemoryBlock overload, which keeps the block's full
// size.
std::string toBytes (const juce::String& text)
{
    return std::string (text.toRawUTF8());
}

/** The file's bytes; empty when it is missing (JUCE deletes a file that is
    replaced with no data). */
std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // The result is not needed: a failed load leaves the block empty, which then equals an empty
    // mutated input.
    file.loadFileAsData (bytes);
    return toBytes (bytes);
}

juce::String fromBytes (const std::string& bytes)
{
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}

// Builds the binary layout that getXmlFromBinary reads: four magic bytes, a little-endian length,
// the text and a closing zero. The chunk is the text plus 9 bytes, so 100 bytes of text give 109.
// The length is a separate argument so that it can disagree with the text.
juce::MemoryBlock makeChunk (const std::string& text, int32_t length, const char* magic = "VC2!")
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    out.writeInt (length);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A host chunk around the text, with its framing usually right. */
juce::MemoryBlock makeFuzzedChunk (const std::string& text, juce::Random& random)
{
    const auto size = (int32_t) text.size();
    // The last entry lies between 0 and the text's size; the + 1 keeps the bound above zero when
    // the text is empty. A pick of 0 to 3 out of 16 uses one of these, so about a quarter of the
    // chunks take their length from here.
    const int32_t lengths[] = {0, -1, std::numeric_limits<int32_t>::max(), random.nextInt (size + 1)};
    const auto pick = random.nextInt (16);
    return makeChunk (text, pick < 4 ? lengths[pick] : size, random.nextInt (40) == 0 ? "VC3!" : "VC2!");
}

/** Whether the plug-in may take the chunk at all: the framing and the text
    are as the processor reads them, and the text is a "current" element. */
bool isTakeableChunk (const juce::MemoryBlock& chunk)
{
    const auto* bytes = static_cast<const char*> (chunk.getData());

    // The size test must come first: it keeps memcmp and the length read below inside the block.
    if (chunk.getSize() <= 8 || std::memcmp (bytes, "VC2!", 4) != 0)
        return false;

    const auto length = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return false;

    // A length beyond the data is cut to what is there, not refused. With 100 bytes of text and
    // the largest length, this reads 101 bytes, the closing zero included.
    const auto textLength = juce::jmin ((int) length, (int) chunk.getSize() - 8);
    auto xml = UntrustedXml::parse (juce::String::fromUTF8 (bytes + 8, textLength));
    return xml != nullptr && xml->hasTagName ("current");
}

/** The chunk's text, with every stored sample's data replaced by its length:
    a sample's WAV file carries the time it was written. */
juce::String comparableText (const juce::MemoryBlock& chunk)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());

    if (xml == nullptr)
        return "(no state)";

    // A std::function rather than auto, because the lambda has to call itself for the children.
    std::function<void (juce::XmlElement&)> strip = [&] (juce::XmlElement& element)
    {
        // Keeping the length means that a sample lost or changed in size still shows up as a
        // difference.
        if (element.hasAttribute ("sample_data"))
            element.setAttribute ("sample_data", element.getStringAttribute ("sample_data").length());

        for (auto* child : element.getChildIterator())
            strip (*child);
    };

    strip (*xml);
    return xml->toString (juce::XmlElement::TextFormat().singleLine());
}

// Owns the steps the chunk and preset tests share: a prepared processor, a restore that finishes
// before it returns, the seed, and the check run after a case.
class LoadingFuzz : public PresetTargetFixture
{
protected:
    void SetUp() override
    {
        PresetTargetFixture::SetUp();
        makeProcessor();
        // The block size matches the 512-sample buffer that expectUsableState processes.
        processor->setRateAndBufferSizeDetails (44100.0, 512);
        processor->prepareToPlay (44100.0, 512);
    }

    juce::MemoryBlock getState()
    {
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        return chunk;
    }

    void restore (const juce::MemoryBlock& chunk)
    {
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        // Called directly so that the new state is applied before restore returns; a getState
        // right after it would otherwise depend on the message loop.
        processor->handleAsyncUpdate();
    }

    /** The default state with a little of everything a state can carry: values
        off their defaults, a name with a non-ASCII letter, a stored sample. */
    std::string makeSeedText()
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (getState().getData(), (int) getState().getSize());
        auto* params = xml->getChildByName ("params");
        // Set in the XML and not on the processor, so these values reach it only when a test
        // restores the text.
        params->getChildByName ("0")->getChildByName ("value")->setAttribute ("value", 2.25);
        params->getChildByName ("1")->getChildByName ("value")->setAttribute ("value", -0.5);

        auto* other = xml->getChildByName ("other");
        other->getChildByName ("input_routing")->setAttribute ("channel_input_routing", 2);
        // The letter takes two bytes, c3 a9, so a change to one of them can leave invalid UTF-8
        // for the loader to handle.
        xml->createNewChildElement ("__metadata")
            ->setAttribute ("name", juce::CharPointer_UTF8 ("Caf\xc3\xa9 Wide"));

        auto buffer = std::make_unique<juce::AudioBuffer<float>> (1, 32);

        for (int i = 0; i < 32; ++i)
            buffer->setSample (0, i, std::sin ((float) i * 0.3f) * 0.5f);

        ovf::AudioSampleFile::Ptr sample =
            ovf::GarbageCollector::create<ovf::AudioSampleFile> (std::move (buffer), 48000.0, "tone.wav");
        juce::ValueTree stored ("serialized_object");
        const auto info = sample->storeProperties (stored);
        stored.setProperty ("object_type", info.typeName, nullptr);
        stored.setProperty ("object_version", info.version, nullptr);
        stored.setProperty ("object_property_name", "sample", nullptr);
        // The XML parent takes ownership of the released element.
        other->addChildElement (stored.createXml().release());

        return toBytes (xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    }

    /** After any input: parameters finite and in range (host side and in the
        state), the audio finite, the state valid UTF-8 that restores to itself. */
    void expectUsableState()
    {
        for (int i = 0; i < 3; ++i)
        {
            const auto value = processor->getParameter (i);
            // A fatal assertion only leaves this function, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE to stop the test as well.
            ASSERT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << i << ": " << value;
        }

        juce::AudioBuffer<float> buffer (2, 512);

        for (int i = 0; i < 512; ++i)
        {
            buffer.setSample (0, i, std::sin ((float) i * 0.05f));
            buffer.setSample (1, i, std::cos ((float) i * 0.07f));
        }

        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << channel << ":" << i;

        const auto saved = getState();
        const auto* bytes = static_cast<const char*> (saved.getData());
        // Nine bytes are the 8 of the header and the closing zero. Requiring more also keeps the
        // unsigned subtraction on the next line from wrapping round.
        ASSERT_GT (saved.getSize(), (size_t) 9);
        ASSERT_TRUE (ValidUtf8::isValid (bytes + 8, saved.getSize() - 9));

        auto xml = juce::AudioProcessor::getXmlFromBinary (bytes, (int) saved.getSize());
        ASSERT_NE (xml, nullptr);

        for (int i = 0; i < 3; ++i)
        {
            auto& representation = processor->getParameterDatabase().getRepresentation (i);
            auto* value =
                xml->getChildByName ("params")->getChildByName (juce::String (i))->getChildByName ("value");
            ASSERT_NE (value, nullptr);
            // The NaN default makes a missing attribute fail the isfinite test instead of passing
            // as zero.
            const auto stored = value->getDoubleAttribute ("value", std::nan (""));
            ASSERT_TRUE (std::isfinite (stored) && stored >= representation.minimum &&
                         stored <= representation.maximum)
                << i << ": " << value->getStringAttribute ("value");
        }

        // The state must be a fixed point: what the processor saved, it must accept and save again
        // with the same size and the same comparable text.
        restore (saved);
        const auto again = getState();
        ASSERT_EQ (again.getSize(), saved.getSize()) << "the state grew or shrank on its way round:\n"
                                                     << comparableText (saved) << "\n"
                                                     << comparableText (again);
        ASSERT_EQ (comparableText (again), comparableText (saved));
    }
};

/** Host chunks through setStateInformation and the apply on the message thread. */
TEST_F (LoadingFuzz, HostChunks)
{
    const auto seed = makeSeedText();
    restore (makeChunk (seed, (int32_t) seed.size()));
    ASSERT_NO_FATAL_FAILURE (expectUsableState());
    // Taken back from the processor, so the cases restart from a state in the form it writes
    // itself, not from the hand-built text.
    const auto seedState = getState();

    ovftest::FuzzMutator mutator (20261217);
    const int cases = ovftest::fuzzCaseCount (1500);
    int takeable = 0;

    for (int i = 0; i < cases; ++i)
    {
        // Most cases start again from the seed; some build on what the last left.
        if (mutator.getRandom().nextInt (4) != 0)
            restore (seedState);

        // Taken after the possible reset, so a refused chunk is measured against the state it
        // actually met.
        const auto before = getState();
        const auto chunk = makeFuzzedChunk (mutator.mutate (seed), mutator.getRandom());
        SCOPED_TRACE ("case " + juce::String (i) + ": " +
                      juce::String::fromUTF8 ((const char*) chunk.getData(),
                                              (int) juce::jmin ((size_t) 300, chunk.getSize())));

        restore (chunk);

        // Only refusal is checked strictly. A takeable chunk may still leave the state as it was,
        // for example when the mutation touched nothing that matters.
        if (isTakeableChunk (chunk))
        {
            ++takeable;
        }
        else
        {
            ASSERT_EQ (comparableText (getState()), comparableText (before))
                << "a refused chunk changed the state";
        }

        ASSERT_NO_FATAL_FAILURE (expectUsableState());
    }

    // Guards against a run that proves nothing because almost every chunk was refused: 1500 cases
    // need more than 150 takeable ones.
    EXPECT_GT (takeable, cases / 10) << "the mutations should leave many chunks readable";
}

/** Preset files through the preset target's load, as the library menu loads them. */
TEST_F (LoadingFuzz, PresetFiles)
{
    const auto seedText = makeSeedText();
    const auto seedTree = juce::ValueTree::fromXml (fromBytes (seedText));
    ASSERT_TRUE (seedTree.isValid());

    // Every state from outside passes the product's fix-ups; the one the
    // cases start from has too.
    restore (makeChunk (seedText, (int32_t) seedText.size()));
    const auto seed = toBytes (presetText (seedTree));
    const auto file = userFolder().getChildFile ("Fuzzed.preset");
    file.getParentDirectory().createDirectory();

    ovftest::FuzzMutator mutator (20261218);
    const int cases = ovftest::fuzzCaseCount (1000);
    int loaded = 0;

    for (int i = 0; i < cases; ++i)
    {
        const auto bytes = mutator.mutate (seed);
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        SCOPED_TRACE ("case " + juce::String (i) + ": " + fromBytes (bytes.substr (0, 300)));

        // There is no reset here as in HostChunks: a case starts from whatever the last loaded
        // preset left.
        const auto before = getState();
        const auto error = target().loadPreset (location (0)->getChild ("Fuzzed.preset"));

        // An empty error text means the preset was loaded.
        if (error.isEmpty())
        {
            ++loaded;
        }
        else
        {
            ASSERT_EQ (comparableText (getState()), comparableText (before))
                << "a refused preset changed the state: " << error;
        }

        ASSERT_EQ (readBytes (file), bytes) << "loading changed the preset file";

        ASSERT_NO_FATAL_FAILURE (expectUsableState());
    }

    EXPECT_GT (loaded, cases / 10) << "the mutations should leave many presets loadable";
}

/** settings.dat through the settings' own reading. Reading never writes the
    file; what is read is valid UTF-8 and is written back as it was read. */
TEST_F (LoadingFuzz, SettingsFile)
{
    auto& config = processor->getStore().getGlobalConfig();
    // No folders: a damaged one would be a real place the library might use.
    config.set ("last_note", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 & <more>")));
    config.set ("RunTourOnOpen", 2);
    config.set ("send_crash_reports", false);
    config.set ("width_v2", 400);
    // Saving first gives the mutator a file in the settings' own format.
    config.save();

    const auto file = config.getFile();
    juce::MemoryBlock seedBytes;
    ASSERT_TRUE (file.loadFileAsData (seedBytes));
    const auto seed = toBytes (seedBytes);

    ovftest::FuzzMutator mutator (20261219);
    const int cases = ovftest::fuzzCaseCount (1000);

    for (int i = 0; i < cases; ++i)
    {
        const auto bytes = mutator.mutate (seed);
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        SCOPED_TRACE ("case " + juce::String (i) + ": " + fromBytes (bytes.substr (0, 300)));

        // A ValueTree only refers to shared data, so without createCopy a reload that edits the
        // tree in place would change this one too.
        const auto before = config.getNode().createCopy();
        config.reload();
        const auto node = config.getNode();

        // The test parses the file itself to decide whether the settings had to refuse it: no XML,
        // or a root other than "config", must change nothing.
        auto xml = UntrustedXml::parse (juce::File (file).loadFileAsString());

        if (xml == nullptr || ! xml->hasTagName ("config"))
        {
            ASSERT_TRUE (node.isEquivalentTo (before)) << "a refused file changed the settings";
        }

        ASSERT_EQ (readBytes (file), bytes) << "reading changed settings.dat";

        const auto text = node.toXmlString();
        ASSERT_TRUE (ValidUtf8::isValid (text)) << text;

        auto reread = UntrustedXml::parse (text);
        ASSERT_NE (reread, nullptr) << text;
        {
            // Lists the properties of both trees, one line per tree, then their child counts, so a
            // failure shows which value did not survive the round trip.
            auto r = juce::ValueTree::fromXml (*reread);
            juce::String d;
            for (int k = 0; k < node.getNumProperties(); ++k)
                d << node.getPropertyName (k).toString() << "=" << node[node.getPropertyName (k)].toString()
                  << "|";
            d << "\n";
            for (int k = 0; k < r.getNumProperties(); ++k)
                d << r.getPropertyName (k).toString() << "=" << r[r.getPropertyName (k)].toString() << "|";
            d << node.getNumChildren() << " " << r.getNumChildren();
            ASSERT_TRUE (r.isEquivalentTo (node)) << d;
        }
    }
}

} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
