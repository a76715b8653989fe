/*
 * Checks how a sample is turned into a property tree and back, with the audio held as a base-64
 * WAV file beside a file name and a rate. The round-trip tests send random 24-bit buffers through
 * XML text and compare the result sample by sample. For bad input, makeWav writes a WAV file field
 * by field from a WavLayout, so that a test can spoil one field and leave the others sound. Data
 * that cannot be decoded must still give an object, with its name kept and no buffer.
 */
#include <ovf_core/utils/AudioSampleFile.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace ovf
{
namespace
{

// Makes values that are whole multiples of 1/8388608. A float holds these exactly and so does a
// 24-bit file, which is why the tests can ask for equality without a tolerance. The same seed
// gives the same buffer.
std::unique_ptr<juce::AudioBuffer<float>> makeRandom24BitBuffer (int numChannels, int numSamples,
                                                                 juce::int64 seed)
{
    juce::Random random (seed);
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (numChannels, numSamples);

    // nextInt gives 0 to 16777215; less 8388608 that is -8388608 to 8388607, so the samples run
    // from -1.0 to just below 1.0.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer->setSample (channel, i, (float) (random.nextInt (1 << 24) - (1 << 23)) / 8388608.0f);

    // The extremes of the 24-bit range, and values either side of one half.
    const float edges[] = {-1.0f, 8388607.0f / 8388608.0f, 0.5f, 4194305.0f / 8388608.0f, -0.5f, 0.0f};

    // Overwrites the start of the first channel; the second condition keeps a buffer shorter than
    // the six edge values within bounds.
    for (int i = 0; i < (int) std::size (edges) && i < numSamples; ++i)
        buffer->setSample (0, i, edges[i]);

    return buffer;
}

// The channel count is passed separately because the restored buffer may hold fewer channels than
// the expected one. An ASSERT that fails here leaves this helper, not the test that called it.
void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected,
                        int numChannels)
{
    // Both sizes are checked before the loops, which would otherwise read outside the smaller
    // buffer.
    ASSERT_EQ (actual.getNumChannels(), numChannels);
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;
}

AudioSampleFile::Ptr restore (const juce::ValueTree& subtree)
{
    auto object = AudioSampleFile::createFromSubtree (subtree);
    // Gives null both when nothing was rebuilt and when the object is of another type. The
    // returned pointer takes its reference before the local one lets go, so the sample stays
    // alive.
    return dynamic_cast<AudioSampleFile*> (object.get());
}

/** The stored form as a host chunk carries it: through XML text and back. */
juce::ValueTree storeViaXml (const AudioSampleFile& sample)
{
    juce::ValueTree stored ("serialized_object");
    sample.storeProperties (stored);
    // After the trip through text the properties are strings, so the restoring code has to parse
    // the rate as it would from a real chunk.
    return juce::ValueTree::fromXml (stored.toXmlString());
}

TEST (AudioSampleFile, SurvivesSaveAndRestoreBitExact)
{
    AudioSampleFile::Ptr original =
        GarbageCollector::create<AudioSampleFile> (makeRandom24BitBuffer (2, 10000, 7), 44100.0, "kick.wav");

    juce::ValueTree stored ("serialized_object");
    const auto info = original->storeProperties (stored);
    EXPECT_EQ (info.typeName, "audiosamplefile");
    EXPECT_EQ (info.version, 1);

    auto restored = restore (juce::ValueTree::fromXml (stored.toXmlString()));
    ASSERT_NE (restored, nullptr);
    ASSERT_NE (restored->getBuffer(), nullptr);
    expectSameSamples (*restored->getBuffer(), *original->getBuffer(), 2);
    EXPECT_EQ (restored->getSampleRate(), 44100.0);
    EXPECT_EQ (restored->getFileName(), "kick.wav");
    // The description ends in the file name followed directly by the number of samples, here
    // 10000.
    EXPECT_EQ (restored->getDescription(), "AudioSampleFile: fn=kick.wav10000");
}

// Tries each bad rate on a sample with audio and on one without. With audio the rate is taken from
// the WAV header, 48000; without it there is no file to ask and the rate becomes 0.
TEST (AudioSampleFile, AnUnusableStoredRateGivesWayToTheFilesOwn)
{
    AudioSampleFile::Ptr original =
        GarbageCollector::create<AudioSampleFile> (makeRandom24BitBuffer (2, 500, 3), 48000.0, "pad.wav");
    AudioSampleFile::Ptr empty = GarbageCollector::create<AudioSampleFile> (nullptr, 48000.0, "none.wav");

    // Covers overflow, infinity, text that is no number, zero and a negative. 0.5 is positive and
    // finite, but a WAV header holds the rate as a whole number.
    for (const auto* storedRate : {"1.797e308", "inf", "nan", "AAAA", "0", "-44100", "0.5"})
    {
        SCOPED_TRACE (storedRate);

        for (auto* sample : {original.get(), empty.get()})
        {
            auto stored = storeViaXml (*sample);
            stored.setProperty ("sample_rate", storedRate, nullptr);

            auto restored = restore (stored);
            ASSERT_NE (restored, nullptr);
            const double expectedRate = sample->getBuffer() != nullptr ? 48000.0 : 0.0;
            EXPECT_EQ (restored->getSampleRate(), expectedRate);

            // Saved again, the sample keeps its data and the rate it was read with.
            auto again = restore (storeViaXml (*restored));
            ASSERT_NE (again, nullptr);
            EXPECT_EQ (again->getSampleRate(), expectedRate);
            EXPECT_EQ (again->getBuffer() != nullptr, sample->getBuffer() != nullptr);
        }
    }
}

// One channel of 101 samples at 3 bytes each makes 303 bytes of audio. RIFF pads an odd chunk with
// one byte, which must not show up in the length read back.
TEST (AudioSampleFile, StoresA24BitWavWithABroadcastChunk)
{
    // An odd-sized data chunk.
    AudioSampleFile::Ptr sample =
        GarbageCollector::create<AudioSampleFile> (makeRandom24BitBuffer (1, 101, 3), 48000.0, "snare.wav");
    juce::ValueTree stored ("serialized_object");
    sample->storeProperties (stored);

    juce::MemoryBlock wavFile;
    ASSERT_TRUE (wavFile.fromBase64Encoding (stored["sample_data"].toString()));

    juce::WavAudioFormat wav;
    // The stream reads wavFile in place without a copy, so the block has to outlive the reader.
    // Passing true has the stream deleted if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (wavFile, false), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->bitsPerSample, 24u);
    EXPECT_EQ (reader->numChannels, 1u);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->lengthInSamples, 101);

    // Decodes the same text with the class's own decoder, so that the file is checked by JUCE's
    // reader and by the code that restores it.
    const auto decoded = AudioSampleFile::decodeSampleData (stored["sample_data"].toString());
    ASSERT_NE (decoded, nullptr);
    expectSameSamples (*decoded, *sample->getBuffer(), 1);

    const auto& metadata = reader->metadataValues;
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavDescription], "snare.wav");
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavOriginator], "Orvane Audio Vexamond Sola");
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavOriginatorRef], "Originator Ref");
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavTimeReference], "0");
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavCodingHistory], "Coding History");
    // The date is that of the encoding, so it is compared with the current local day.
    EXPECT_EQ (metadata[juce::WavAudioFormat::bwavOriginationDate],
               juce::Time::getCurrentTime().formatted ("%Y-%m-%d"));
}

TEST (AudioSampleFile, MoreThanTwoChannelsAreStoredWithTheFirstTwo)
{
    auto buffer = makeRandom24BitBuffer (4, 500, 11);
    // Copied before the buffer is moved into the sample, as the original pointer is empty
    // afterwards.
    const juce::AudioBuffer<float> expected (*buffer);
    AudioSampleFile::Ptr sample =
        GarbageCollector::create<AudioSampleFile> (std::move (buffer), 96000.0, "quad.wav");

    auto restored = restore (storeViaXml (*sample));
    ASSERT_NE (restored->getBuffer(), nullptr);
    // Compares channels 0 and 1 and also requires that the restored buffer has exactly two.
    expectSameSamples (*restored->getBuffer(), expected, 2);
}

// No audio is stored as an empty string, which must come back as no buffer and not as a buffer of
// length zero. Name and rate do not depend on the audio.
TEST (AudioSampleFile, WithoutABufferStoresEmptyData)
{
    AudioSampleFile::Ptr empty = GarbageCollector::create<AudioSampleFile>();
    empty->setFileName ("none.wav");
    empty->setSampleRate (48000.0);
    EXPECT_EQ (empty->getDescription(), "AudioSampleFile (null buffer)");

    const auto stored = storeViaXml (*empty);
    EXPECT_EQ (stored["sample_data"].toString(), "");

    auto restored = restore (stored);
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getBuffer(), nullptr);
    EXPECT_EQ (restored->getFileName(), "none.wav");

    // A subtree lacking one of the three properties rebuilds what it has.
    juce::ValueTree partial ("serialized_object");
    partial.setProperty ("sample_data", "", nullptr);
    partial.setProperty ("sample_rate", 48000.0, nullptr);
    auto rebuilt = restore (partial);
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->getBuffer(), nullptr);
    // Without audio a usable stored rate is kept, whereas an unusable one becomes 0 in the rate
    // test above.
    EXPECT_EQ (rebuilt->getSampleRate(), 48000.0);
}

// A restored sample hands back the subtree it came from until a setter changes it; from then on
// the form is written from its current values.
TEST (AudioSampleFile, ARestoredSampleIsSavedAsItCameUntilItChanges)
{
    auto original =
        GarbageCollector::create<AudioSampleFile> (makeRandom24BitBuffer (1, 300, 4), 44100.0, "a.wav");
    auto stored = storeViaXml (*original);
    // The sample itself would write 44100, so finding 0.5 in the stored form shows that the
    // received subtree was kept and not written anew.
    stored.setProperty ("sample_rate", "0.5", nullptr);
    stored.setProperty ("object_property_name", "sample", nullptr);

    auto restored = restore (stored);
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->getStoredForm().isEquivalentTo (stored));

    // A change is saved from the sample itself.
    restored->setFileName ("b.wav");
    const auto changed = restored->getStoredForm();
    EXPECT_EQ (changed["sample_filename"].toString(), "b.wav");
    // The change of name also replaces the unusable rate, since the whole form now comes from the
    // sample, which took its rate from the WAV header.
    EXPECT_EQ (changed["sample_rate"].toString(), "44100.0");
    ASSERT_NE (AudioSampleFile::decodeSampleData (changed["sample_data"].toString()), nullptr);
}

// Header fields for makeWav. The defaults describe a consistent file: 2 channels of 24 bits give
// blocks of 6 bytes, and 64 frames give 384 bytes of audio.
struct WavLayout
{
    int formatTag = 1;
    int channels = 2;
    juce::uint32 sampleRate = 48000;
    int bits = 24;
    int frames = 64;
    juce::int64 declaredDataLength = -1; // -1: the real length
    int blockAlign = -1;                 // -1: channels * bits / 8
};

// Writes a 44-byte header, random audio and then the extra chunks as they are. Nothing is checked,
// so contradictory layouts come out as asked.
juce::MemoryBlock makeWav (const WavLayout& layout, const juce::MemoryBlock& extraChunks = {})
{
    const int blockAlign = layout.blockAlign >= 0 ? layout.blockAlign : layout.channels * layout.bits / 8;
    // With no channels the block size is 0; counting at least one byte per frame still gives the
    // file some audio data.
    const int dataBytes = layout.frames * juce::jmax (1, blockAlign);

    juce::MemoryBlock data ((size_t) dataBytes);
    juce::Random random (5);
    random.fillBitsRandomly (data.getData(), data.getSize());

    juce::MemoryBlock file;
    juce::MemoryOutputStream out (file, false);
    out.write ("RIFF", 4);
    // The RIFF size follows the real number of bytes even when the data chunk declares another, so
    // that a false data length is the one thing wrong. For the defaults it is 4 + 24 + 8 + 384 =
    // 420.
    out.writeInt (4 + 24 + 8 + dataBytes + (int) extraChunks.getSize());
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort ((short) layout.formatTag);
    out.writeShort ((short) layout.channels);
    out.writeInt ((int) layout.sampleRate);
    // Unsigned arithmetic, because 48000 * 60000 = 2880000000 is more than a signed int can hold.
    out.writeInt ((int) (juce::uint32) ((juce::uint32) layout.sampleRate * (juce::uint32) blockAlign));
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) layout.bits);
    out.write ("data", 4);
    // The declared length is 64 bits wide so that 0xfffffff0 stays apart from the -1 marker; the
    // cast keeps its low 32 bits for the header.
    out.writeInt ((int) (layout.declaredDataLength >= 0 ? layout.declaredDataLength : dataBytes));
    out << data;
    out << extraChunks;
    // Trims the block to the bytes written; the stream is still alive when the block is returned
    // and has not done so yet.
    out.flush();
    return file;
}

juce::String encode (const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

// Each text is stored with a good name and rate, so that the audio is the one thing that can fail.
// The object must exist, keep its name and have no buffer.
TEST (AudioSampleFile, MalformedSampleDataRestoresAsAnEmptySample)
{
    juce::MemoryBlock randomBytes (3000);
    juce::Random (9).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    AudioSampleFile::Ptr valid =
        GarbageCollector::create<AudioSampleFile> (makeRandom24BitBuffer (2, 300, 1), 48000.0, "x.wav");
    const auto validText = valid->encodeSampleData();
    juce::MemoryBlock validFile;
    validFile.fromBase64Encoding (validText);
    // Removes 700 bytes from the end, while the headers still declare the full file.
    juce::MemoryBlock truncated (validFile.getData(), validFile.getSize() - 700);

    juce::MemoryBlock oversizedChunk;
    {
        juce::MemoryOutputStream out (oversizedChunk, false);
        out.write ("LIST", 4);
        out.writeInt (0x7ffffff0);
        out.write ("adtl", 4);
        out.write ("labl", 4); // JUCE's reader never finishes this one
        out.writeInt (8);
        out.writeInt (1);
        out.writeInt (0);
    }

    // Starts from the default layout each time, so that a case differs from a readable file just
    // in what its lambda changes.
    auto withLayout = [] (auto change)
    {
        WavLayout layout;
        change (layout);
        return encode (makeWav (layout));
    };

    // JUCE's base-64 text begins with the byte count and a dot. Several cases therefore falsify
    // that count, which could otherwise decide how much memory is set aside.
    const std::pair<const char*, juce::String> cases[] = {
        {"not base-64", "this is not base-64 at all!"},
        {"foreign characters", "12.AAAA#AAAAAAAAAAAA"},
        {"byte count beyond the text", "2000000000.AAAA"},
        {"negative byte count", "-5.AAAAAAAAAAAA"},
        {"byte count beyond an int", "99999999999." + juce::String::repeatedString ("A", 40)},
        {"no byte count", ".AAAAAAAA"},
        {"not a WAV file", encode (randomBytes)},
        {"truncated WAV file", encode (truncated)},
        {"8 channels", withLayout ([] (WavLayout& s) { s.channels = 8; })},
        {"no channels", withLayout ([] (WavLayout& s) { s.channels = 0; })},
        {"huge declared data length", withLayout ([] (WavLayout& s) { s.declaredDataLength = 0xfffffff0; })},
        {"zero sample rate", withLayout ([] (WavLayout& s) { s.sampleRate = 0; })},
        {"12-bit samples", withLayout ([] (WavLayout& s) { s.bits = 12; })},
        {"compressed format", withLayout ([] (WavLayout& s) { s.formatTag = 2; })},
        {"block size that disagrees", withLayout (
                                          [] (WavLayout& s)
                                          {
                                              // Two channels of 24 bits need blocks of 6 bytes,
                                              // not 60000.
                                              s.blockAlign = 60000;
                                              // Two frames keep this file at 120000 bytes of
                                              // audio; the default 64 would make it 3840000.
                                              s.frames = 2;
                                          })},
        {"chunk declared beyond the file", encode (makeWav ({}, oversizedChunk))},
    };

    for (const auto& [name, text] : cases)
    {
        juce::ValueTree stored ("serialized_object");
        stored.setProperty ("sample_data", text, nullptr);
        stored.setProperty ("sample_filename", "broken.wav", nullptr);
        stored.setProperty ("sample_rate", 48000.0, nullptr);

        auto restored = restore (stored);
        ASSERT_NE (restored, nullptr) << name;
        EXPECT_EQ (restored->getBuffer(), nullptr) << name;
        EXPECT_EQ (restored->getFileName(), "broken.wav") << name;
    }
}

// Chunks that fit in the file but have nonsense inside must not cost the audio, unlike the chunk
// in the test above whose declared size runs past the end.
TEST (AudioSampleFile, ReadsPlainWavFilesAndIgnoresTheirOtherChunks)
{
    // Broken metadata the reader would otherwise have to parse.
    juce::MemoryBlock junk;
    {
        juce::MemoryOutputStream out (junk, false);
        out.write ("LIST", 4);
        // The list's own length is right: "adtl", "labl" and the label's length make 12 bytes. The
        // false size is the one inside it.
        out.writeInt (12);
        out.write ("adtl", 4);
        out.write ("labl", 4);
        out.writeInt ((int) 0xffffff00);
        out.write ("cue ", 4);
        out.writeInt (4);
        // Announces 2147483647 cue points in a chunk of 4 bytes, which holds nothing beyond this
        // count.
        out.writeInt (0x7fffffff);
    }

    WavLayout layout;
    layout.channels = 1;
    layout.bits = 16;
    layout.frames = 1000;
    const auto file = makeWav (layout, junk);

    const auto buffer = AudioSampleFile::decodeSampleData (encode (file));
    ASSERT_NE (buffer, nullptr);
    EXPECT_EQ (buffer->getNumChannels(), 1);
    ASSERT_EQ (buffer->getNumSamples(), 1000);

    // The audio starts after 12 bytes of RIFF header, 24 of format chunk and 8 of data header.
    const auto* samples = static_cast<const juce::uint8*> (file.getData()) + 44;
    // The two bytes are read as a signed 16-bit value and scaled by 32768, so -32768 would give
    // -1.0.
    EXPECT_EQ (buffer->getSample (0, 0),
               (float) (juce::int16) juce::ByteOrder::littleEndianShort (samples) / 32768.0f);
}

} // namespace
} // namespace ovf
