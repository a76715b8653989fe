/*
 * Takes a saved state apart into prefix, chunk and trailer, and puts it together again after the
 * chunk was changed. The split works from the end, where the trailer gives its own length; the
 * join rewrites both bank sizes to fit.
 */
#include "Vst3ComponentState.h"

namespace
{
constexpr const char* trailerMagic = "JUCEPrivateData";
constexpr size_t trailerMagicSize = 15;

// Offsets in the prefix of the two size fields of the bank header.
constexpr int bankByteSizeOffset = Vst3ComponentState::vstwHeaderSize + 4;
// Offset 172, the last four bytes of the 176-byte prefix.
constexpr int bankChunkSizeOffset = Vst3ComponentState::vstwHeaderSize + 156;

void writeBigEndian (juce::MemoryBlock& block, int offset, uint32_t value)
{
    const uint32_t swapped = juce::ByteOrder::swapIfLittleEndian (value);
    block.copyFrom (&swapped, offset, sizeof (swapped));
}
} // namespace

bool Vst3ComponentState::split (const juce::MemoryBlock& state, Vst3ComponentState& result)
{
    const auto* bytes = static_cast<const char*> (state.getData());
    const auto size = state.getSize();
    const auto minimumTrailer = trailerMagicSize + 2 * sizeof (int64_t);

    // At least 176 + 31 = 207 bytes are needed; testing this first keeps the subtractions from
    // wrapping.
    if (size < prefixSize + minimumTrailer ||
        std::memcmp (bytes + size - trailerMagicSize, trailerMagic, trailerMagicSize) != 0)
        return false;

    const auto privateSize =
        (uint64_t) juce::ByteOrder::littleEndianInt64 (bytes + size - trailerMagicSize - sizeof (int64_t));

    // Subtracting avoids the overflow a sum could have, and a negative size, huge as unsigned,
    // fails here. A 1000-byte state allows at most 793.
    if (privateSize > size - prefixSize - minimumTrailer)
        return false;

    // With 1000 bytes and 100 private ones, the trailer takes 131 and the chunk 693.
    const auto trailerSize = (size_t) privateSize + minimumTrailer;
    const auto chunkSize = size - prefixSize - trailerSize;

    result.prefix = juce::MemoryBlock (bytes, prefixSize);
    result.chunk = juce::MemoryBlock (bytes + prefixSize, chunkSize);
    result.trailer = juce::MemoryBlock (bytes + prefixSize + chunkSize, trailerSize);
    return true;
}

juce::MemoryBlock Vst3ComponentState::join() const
{
    const auto payloadSize = (uint32_t) (chunk.getSize() + trailer.getSize());
    auto state = prefix;
    // The byte size leaves out the header's first eight bytes, which end with this field: a
    // payload of 824 gives 976.
    writeBigEndian (state, bankByteSizeOffset, bankHeaderSize - 8 + payloadSize);
    writeBigEndian (state, bankChunkSizeOffset, payloadSize);
    state.append (chunk.getData(), chunk.getSize());
    state.append (trailer.getData(), trailer.getSize());
    return state;
}

// The prefix must be filled, and offset + 4 must not pass its end.
uint32_t Vst3ComponentState::readPrefixField (int offset) const
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (prefix.getData()) + offset);
}
