/*
 * Turns a float sample buffer into text for a property tree and back: the audio becomes a 24-bit
 * WAV file in memory, and that file becomes JUCE's base64 text. Saving goes from storeProperties
 * through encodeSampleData to writeAs24Bit. Loading goes from createFromSubtree to
 * decodeSampleData, which has decodeBase64 check the text and makePlainWav rebuild the file before
 * JUCE's reader parses it. A stage that refuses its input ends in an empty string or a null
 * buffer, and the loaded object is still created with its name and rate.
 */
#include "AudioSampleFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace ovf
{

// These names are the keys under which saved states hold the sample, so after a rename older
// states would load without that value.
const juce::Identifier AudioSampleFile::sampleDataProperty ("sample_data");
const juce::Identifier AudioSampleFile::sampleFileNameProperty ("sample_filename");
const juce::Identifier AudioSampleFile::sampleRateProperty ("sample_rate");

namespace
{
bool isBase64Character (juce::juce_wchar c)
{
    // The alphabet of MemoryBlock::toBase64Encoding, which uses '.' as a digit too.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}

/** MemoryBlock::fromBase64Encoding believes the byte count written before the
    dot and allocates it up front; a count the text cannot fill is refused here,
    so the allocation never exceeds the size of the text itself. */
bool decodeBase64 (const juce::String& text, juce::MemoryBlock& result)
{
    const int dot = text.indexOfChar ('.');

    // Refuses a missing dot (-1) and an empty count. Ten digits are enough for the largest int,
    // 2147483647, and cannot overflow the 64-bit value parsed below.
    if (dot <= 0 || dot > 10)
        return false;

    const auto countText = text.substring (0, dot);

    if (! countText.containsOnly ("0123456789"))
        return false;

    const auto numBytes = countText.getLargeIntValue();
    const auto numDigits = (juce::int64) (text.length() - dot - 1);

    // A digit carries 6 bits, so 3 bytes need 4 digits: "3." followed by three digits offers 18
    // bits for 24 and is refused.
    if (numBytes <= 0 || numBytes > std::numeric_limits<int>::max() || numBytes * 8 > numDigits * 6)
        return false;

    // A character outside the alphabet carries no bits, yet numDigits has counted it, so one is
    // enough to refuse the text.
    for (auto p = text.getCharPointer() + (dot + 1); ! p.isEmpty(); ++p)
        if (! isBase64Character (*p))
            return false;

    return result.fromBase64Encoding (text) && (juce::int64) result.getSize() == numBytes;
}

// Needs four readable bytes at chunk; callers check the size first.
bool hasId (const juce::uint8* chunk, const char* id)
{
    return std::memcmp (chunk, id, 4) == 0;
}

juce::uint32 readUInt32 (const juce::uint8* p)
{
    return juce::ByteOrder::littleEndianInt (p);
}

int readUInt16 (const juce::uint8* p)
{
    return (int) juce::ByteOrder::littleEndianShort (p);
}

/** JUCE's WAV reader trusts the sizes and counts inside metadata chunks (it
    allocates what they declare and some of its loops never end on a truncated
    chunk). So a stored file is checked here, and the reader only ever sees a
    plain copy holding nothing but the checked "fmt " and "data" chunks. */
bool makePlainWav (const juce::MemoryBlock& file, juce::MemoryBlock& plain, int& numChannels,
                   juce::int64& numFrames)
{
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    const size_t size = file.getSize();

    // The size test must come first, because the id tests read up to byte 12. The length in the
    // RIFF header is not consulted; the real block size bounds the walk below.
    if (size < 12 || ! hasId (bytes, "RIFF") || ! hasId (bytes + 8, "WAVE"))
        return false;

    const juce::uint8* format = nullptr;
    size_t formatLength = 0;
    const juce::uint8* data = nullptr;
    size_t dataLength = 0;

    for (size_t pos = 12; pos + 8 <= size;)
    {
        const auto* chunk = bytes + pos;
        const size_t length = readUInt32 (chunk + 4);
        const size_t body = pos + 8;

        // The loop condition guarantees body <= size, so the subtraction cannot wrap, whereas
        // adding an untrusted length to body could where size_t has 32 bits.
        if (length > size - body)
            return false;

        if (hasId (chunk, "fmt "))
        {
            if (format != nullptr)
                return false;

            format = bytes + body;
            formatLength = length;
        }
        else if (hasId (chunk, "data"))
        {
            if (data != nullptr)
                return false;

            data = bytes + body;
            dataLength = length;
        }

        // Chunks start on even offsets, so an odd length is followed by a pad byte: body 20 with
        // length 5 continues at 26. If the last pad byte is missing, pos passes size and the loop
        // ends.
        pos = body + length + (length & 1);
    }

    // The fields read below reach to byte 16 of the format chunk. An empty data chunk passes and
    // gives zero frames.
    if (format == nullptr || data == nullptr || formatLength < 16)
        return false;

    const int formatTag = readUInt16 (format);
    const int channels = readUInt16 (format + 2);
    const auto sampleRate = readUInt32 (format + 4);
    const int blockAlign = readUInt16 (format + 12);
    const int bits = readUInt16 (format + 14);

    const bool integerBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool knownFormat = (formatTag == 1 && integerBits) || (formatTag == 3 && bits == 32) ||
                             (formatTag == 0xfffe && formatLength >= 40 && integerBits);

    if (! knownFormat || channels < 1 || channels > AudioSampleFile::maxChannels)
        return false;

    // Stereo at 24 bits must give a blockAlign of 6. The match also rules out zero, since channels
    // and bits are already known to be positive, so the division below is defined.
    if (sampleRate == 0 || sampleRate > 0x7fffffff || blockAlign != channels * bits / 8)
        return false;

    // An incomplete last frame is dropped: 20 data bytes at 6 per frame give 3 frames, and 18
    // bytes are copied.
    const auto frames = (juce::int64) (dataLength / (size_t) blockAlign);

    if (frames > AudioSampleFile::maxFrames)
        return false;

    const auto dataBytes = (size_t) frames * (size_t) blockAlign;
    const auto paddedFormatLength = formatLength + (formatLength & 1);

    juce::MemoryOutputStream out (plain, false);
    out.write ("RIFF", 4);
    // The RIFF length counts what follows it: "WAVE", two 8-byte chunk headers and the padded
    // bodies. With 16 format bytes and 18 data bytes that is 4 + 8 + 16 + 8 + 18 = 54.
    out.writeInt ((int) (4 + 8 + paddedFormatLength + 8 + dataBytes + (dataBytes & 1)));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt ((int) formatLength);
    out.write (format, formatLength);
    out.writeRepeatedByte (0, paddedFormatLength - formatLength);
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
    out.write (data, dataBytes);
    out.writeRepeatedByte (0, dataBytes & 1);
    out.flush();

    numChannels = channels;
    numFrames = frames;
    return true;
}
/** JUCE's own float conversion scales by 2^31 - 1 and the 24-bit writer then
    truncates, which moves every positive sample above 0.5 down by one step. So
    samples are rounded to 24 bits here (non-finite ones as silence) and handed
    over as integers, which makes a 24-bit sample come back bit for bit. */
bool writeAs24Bit (juce::AudioFormatWriter& writer, const juce::AudioBuffer<float>& source, int numChannels)
{
    constexpr int blockSize = 4096;
    std::vector<int> scratch ((size_t) (numChannels * blockSize));
    // The writer takes a null-terminated list of channels, hence the extra slot; numChannels must
    // not exceed maxChannels.
    const int* channels[AudioSampleFile::maxChannels + 1] = {};

    for (int start = 0; start < source.getNumSamples(); start += blockSize)
    {
        const int numThisTime = juce::jmin (blockSize, source.getNumSamples() - start);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* dest = scratch.data() + channel * blockSize;
            const auto* src = source.getReadPointer (channel, start);

            for (int i = 0; i < numThisTime; ++i)
            {
                const double value = std::isfinite (src[i]) ? std::round ((double) src[i] * 8388608.0) : 0.0;
                // Full scale 1.0 rounds to 8388608 and is clipped to 8388607. The factor 256 moves
                // the 24 bits to the top of the 32-bit int, where the writer expects them, and
                // both limits still fit.
                dest[i] = (int) juce::jlimit (-8388608.0, 8388607.0, value) * 256;
            }

            channels[channel] = dest;
        }

        if (! writer.write (channels, numThisTime))
            return false;
    }

    return true;
}
} // namespace

AudioSampleFile::AudioSampleFile (Creation creation, std::unique_ptr<juce::AudioBuffer<float>> sampleBuffer,
                                  double rate, const juce::String& name)
    : GarbageCollectedObject (creation), buffer (std::move (sampleBuffer)), sampleRate (rate), fileName (name)
{
}

Serializable::TypeInfo AudioSampleFile::storeProperties (juce::ValueTree& tree) const
{
    // A sample that cannot be encoded stores an empty text here, while its name and rate are kept.
    tree.setProperty (sampleDataProperty, encodeSampleData(), nullptr);
    tree.setProperty (sampleFileNameProperty, fileName, nullptr);
    tree.setProperty (sampleRateProperty, sampleRate, nullptr);
    return {typeName, typeVersion};
}

juce::String AudioSampleFile::getDescription() const
{
    if (buffer == nullptr)
        return "AudioSampleFile (null buffer)";

    return "AudioSampleFile: fn=" + fileName + juce::String (buffer->getNumSamples());
}

juce::String AudioSampleFile::encodeSampleData() const
{
    if (buffer == nullptr || buffer->getNumChannels() < 1 || ! isUsableSampleRate (sampleRate))
        return {};

    // Channels beyond maxChannels are left out, since makePlainWav would refuse the file on
    // loading.
    const int numChannels = juce::jmin (buffer->getNumChannels(), maxChannels);
    // The metadata holds the current time, so encoding the same audio twice can give different
    // texts. Loading drops it, as makePlainWav copies just the format and data.
    const auto metadata =
        juce::WavAudioFormat::createBWAVMetadata (fileName, "Orvane Audio Vexamond Sola", "Originator Ref",
                                                  juce::Time::getCurrentTime(), 0, "Coding History");

    // Declared before the stream and the writer so that it outlives them: the writer still writes
    // to it when destroyed, on the early return too.
    juce::MemoryBlock file;
    auto stream = std::make_unique<juce::MemoryOutputStream> (file, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
        stream.get(), sampleRate, (unsigned int) numChannels, bitsPerSample, metadata, 0));

    // When no writer is created the stream is not taken over, so the unique_ptr still frees it.
    if (writer == nullptr)
        return {};

    stream.release(); // the writer owns it now

    if (! writeAs24Bit (*writer, *buffer, numChannels))
        return {};

    writer.reset(); // completes the header

    return file.toBase64Encoding();
}

// Returns null for text it cannot decode and then leaves fileSampleRate untouched, so the caller
// must initialise it.
std::unique_ptr<juce::AudioBuffer<float>> AudioSampleFile::decodeSampleData (const juce::String& encoded,
                                                                             double* fileSampleRate)
{
    juce::MemoryBlock file, plain;
    int numChannels = 0;
    juce::int64 numFrames = 0;

    if (! decodeBase64 (encoded, file) || ! makePlainWav (file, plain, numChannels, numFrames))
        return nullptr;

    juce::WavAudioFormat wav;
    // The stream reads plain in place without copying, so plain must outlive the reader. The last
    // argument lets JUCE delete the stream if it creates no reader.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (plain, false), true));

    if (reader == nullptr || (int) reader->numChannels != numChannels || reader->lengthInSamples != numFrames)
        return nullptr;

    // The floats can need more memory than the file: 8-bit audio grows fourfold. Failing to
    // allocate them counts as undecodable audio.
    try
    {
        auto result = std::make_unique<juce::AudioBuffer<float>> (numChannels, (int) numFrames);

        if (! reader->read (result.get(), 0, (int) numFrames, 0, true, true))
            return nullptr;

        if (fileSampleRate != nullptr)
            *fileSampleRate = reader->sampleRate;

        return result;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

Serializable::ObjectPtr AudioSampleFile::createFromSubtree (const juce::ValueTree& subtree)
{
    double fileRate = 0.0;
    auto buffer = decodeSampleData (subtree[sampleDataProperty].toString(), &fileRate);
    auto rate = (double) subtree[sampleRateProperty];

    // A usable stored rate wins over the one in the WAV header. With neither usable the rate
    // becomes 0.0.
    if (! isUsableSampleRate (rate))
        rate = buffer != nullptr && isUsableSampleRate (fileRate) ? fileRate : 0.0;

    // The buffer may be null here; the object then carries the stored name and rate without audio.
    auto sample = GarbageCollector::create<AudioSampleFile> (std::move (buffer), rate,
                                                             subtree[sampleFileNameProperty].toString());
    sample->keepStoredForm (subtree);
    return sample.get();
}

} // namespace ovf
