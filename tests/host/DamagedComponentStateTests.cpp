/*
 * Feeds a VST3 plug-in component states that are damaged or framed in different ways, and checks
 * what it does with them. The fixture records the plug-in's state and chunk before a test restores
 * anything, and the tests build their inputs from these by swapping the chunk, cutting or wrapping
 * the bytes, or overwriting fields. Size fields that lie must change nothing, three framings of
 * one state must all load, and seeded random damage must leave parameters and audio usable.
 */
#include "HostTest.h"
#include "PluginChunk.h"
#include "Vst3ComponentState.h"

#include <cmath>
#include <cstdlib>

namespace
{
using Frame = HostedPlugin::Frame;
// Unequal channels of opposite sign give both a sum (0.5) and a difference (1.1), so a changed
// width shows in the output.
constexpr Frame testInput {0.8f, -0.3f};

void appendBigEndian (juce::MemoryOutputStream& out, uint32_t value)
{
    out.writeIntBigEndian ((int) value);
}

void appendZeros (juce::MemoryOutputStream& out, size_t count)
{
    out.writeRepeatedByte (0, count);
}

/** A VST2 bank header ('CcnK', opaque chunk) whose chunk size field says chunkSizeField. */
void appendBankHeader (juce::MemoryOutputStream& out, uint32_t chunkSizeField)
{
    out.write ("CcnK", 4);
    // The size leaves out the first 8 bytes, which are the tag and this field itself.
    appendBigEndian (out, (uint32_t) Vst3ComponentState::bankHeaderSize - 8 + chunkSizeField);
    out.write ("FBCh", 4);
    appendBigEndian (out, 2);
    out.write ("VXSO", 4);
    appendBigEndian (out, 1);
    // Six 4-byte fields make the 24 bytes so far. The padding leaves room for the last 4, so the
    // header ends exactly at bankHeaderSize.
    appendZeros (out, (size_t) Vst3ComponentState::bankHeaderSize - 4 - 24);
    appendBigEndian (out, chunkSizeField);
}

/** A .vstpreset file as some hosts hand it over whole: "VST3", version,
    class id, then the component state and the chunk list that points at it. */
juce::MemoryBlock makePresetFile (const juce::MemoryBlock& componentState, uint32_t listOffsetField)
{
    constexpr int headerSize = 48;
    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);
    out.writeRepeatedByte ('0', 32);
    // The offset is a 64-bit little-endian number written as two halves, low half first. It
    // completes the header: 4 + 4 + 32 + 8 = 48.
    out.writeInt ((int) listOffsetField);
    out.writeInt (0);
    out.write (componentState.getData(), componentState.getSize());
    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 ((juce::int64) componentState.getSize());
    return out.getMemoryBlock();
}

// The offset a correct file carries: a state of 1000 bytes gives 1048. The 48 must match
// headerSize in makePresetFile.
uint32_t presetListOffset (const juce::MemoryBlock& componentState)
{
    return (uint32_t) (48 + componentState.getSize());
}

class DamagedComponentState : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();

        // Skipping returns from SetUp, and GoogleTest then leaves out the test body, so the
        // members filled below are not used unset.
        if (! isVst3())
            GTEST_SKIP() << "component state is VST3's";

        ASSERT_TRUE (plugin->prepare());
        defaultChunk = plugin->getPluginChunk();
        defaultState = plugin->getComponentState();
        ASSERT_TRUE (Vst3ComponentState::split (defaultState, defaultParts));
    }

    /** The default state with width 2 in the plug-in's chunk. */
    juce::MemoryBlock makeEditedState() const
    {
        // Edits a copy, so defaultParts stays the baseline. Width runs from 0 to 3, so the host
        // sees 2/3 instead of the default 1/3.
        auto parts = defaultParts;
        parts.chunk =
            PluginChunk::edit (defaultChunk, [] (juce::XmlElement& current)
                               { PluginChunk::getParameterValue (current, 0).setAttribute ("value", 2.0); });
        return parts.join();
    }

    // Waits after handing over the state, because a check made at once could still see the
    // previous one.
    void restore (const juce::MemoryBlock& state)
    {
        plugin->setComponentState (state);
        HostedPlugin::giveRestoreTimeToApply();
    }

    juce::MemoryBlock defaultChunk, defaultState;
    Vst3ComponentState defaultParts;
};

TEST_P (DamagedComponentState, SizesPastTheDataAreRefused)
{
    // The block holds 16 bytes in all, while its length field claims more than 16 million.
    juce::MemoryOutputStream vstw;
    vstw.write ("VstW", 4);
    appendBigEndian (vstw, 0x00FF0008);
    appendBigEndian (vstw, 1);
    appendBigEndian (vstw, 0);

    juce::MemoryOutputStream bank;
    // As 32 bits this is 0xA0000000: negative when read as signed, far past the 32 bytes that
    // follow when read as unsigned.
    appendBankHeader (bank, (uint32_t) -0x60000000);
    appendZeros (bank, 32);

    const auto presetHeader = makePresetFile ({}, 0x7FFFFFF0);

    // A well-formed state whose private trailer claims more than the data holds.
    auto trailerParts = defaultParts;
    // The changed width makes a wrongly accepted state visible; with the default chunk inside, it
    // would look the same as a refused one.
    trailerParts.chunk =
        PluginChunk::edit (defaultChunk, [] (juce::XmlElement& current)
                           { PluginChunk::getParameterValue (current, 0).setAttribute ("value", 2.0); });
    // The 8-byte size ends 15 bytes before the trailer does, so in a 23-byte trailer it would
    // start at 0. A shorter trailer would wrap this unsigned subtraction.
    const auto trailerSizeAt = trailerParts.trailer.getSize() - 15 - sizeof (juce::int64);
    // Gives little-endian bytes on either kind of machine.
    const juce::int64 hugeSize = juce::ByteOrder::swapIfBigEndian ((juce::int64) 0x7FFFFFFFFFFFFFF0);
    trailerParts.trailer.copyFrom (&hugeSize, (int) trailerSizeAt, sizeof (hugeSize));

    const struct
    {
        const char* label;
        juce::MemoryBlock state;
    } cases[] = {
        {"VstW header length 0x00FF0008", vstw.getMemoryBlock()},
        {"preset file with chunk list at 0x7FFFFFF0", juce::MemoryBlock (presetHeader.getData(), 48)},
        {"bank with chunk size -0x60000000", bank.getMemoryBlock()},
        {"private data larger than the state", trailerParts.join()},
    };

    const auto before = plugin->run (testInput.left, testInput.right);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // An empty block would mean that the case was built wrongly and tests no size field.
        ASSERT_GT (c.state.getSize(), (size_t) 0);
        restore (c.state);

        // Nothing is reset between cases, so a change that one lets through also shows in those
        // after it.
        EXPECT_TRUE (plugin->getPluginChunk() == defaultChunk);
        const auto out = plugin->run (testInput.left, testInput.right);
        EXPECT_EQ (out.left, before.left);
        EXPECT_EQ (out.right, before.right);
    }
}

TEST_P (DamagedComponentState, EveryVst2CompatibleFramingStillLoads)
{
    const auto edited = makeEditedState();
    // Drops the leading VstW header, so the block starts at the bank.
    const auto bankOnly =
        juce::MemoryBlock (static_cast<const char*> (edited.getData()) + Vst3ComponentState::vstwHeaderSize,
                           edited.getSize() - Vst3ComponentState::vstwHeaderSize);

    const struct
    {
        const char* label;
        juce::MemoryBlock state;
    } cases[] = {
        {"VstW block", edited},
        {"bank without VstW header", bankOnly},
        {"whole preset file", makePresetFile (edited, presetListOffset (edited))},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Going back to the default first keeps a framing that is ignored from passing on the
        // value the previous case left.
        restore (defaultState);
        ASSERT_NEAR (plugin->getParameter (0).getValue(), 1.0f / 3.0f, 1.0e-6);

        restore (c.state);
        EXPECT_NEAR (plugin->getParameter (0).getValue(), 2.0f / 3.0f, 1.0e-6);
        auto xml = PluginChunk::parse (plugin->getPluginChunk());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (PluginChunk::getParameterValue (*xml, 0).getDoubleAttribute ("value"), 2.0);
    }
}

/** Mutated component states through the built plug-in: the VST3 wrapper's
    loading and the plug-in's chunk reading together. Seeded; each case costs
    a restore through the host, so it runs a hundredth of OVF_FUZZ_CASES. */
TEST_P (DamagedComponentState, FuzzedStatesLeaveAUsablePlugin)
{
    const char* requested = std::getenv ("OVF_FUZZ_CASES");
    // A setting of 5000 gives 50 cases; one below 100, or text that is not a number, gives 1.
    const int cases = requested != nullptr ? juce::jmax (1, std::atoi (requested) / 100) : 40;
    const auto valid = makeEditedState();
    juce::Random random (20261217);

    const uint32_t interesting[] = {0u,          1u,          8u,          0x7FFFFFFFu,
                                    0x80000000u, 0xFFFFFFFFu, 0xA0000000u, 0x00FF0008u};

    for (int i = 0; i < cases; ++i)
    {
        // Every third case damages a whole preset file, the others the bare state.
        auto state = i % 3 == 2 ? makePresetFile (valid, presetListOffset (valid)) : valid;
        auto* bytes = static_cast<uint8_t*> (state.getData());
        const auto size = (int) state.getSize();

        // Makes one to four edits. Each position leaves room for 4 bytes: in 1000 bytes they start
        // at 0 to 223 or at 957 to 996.
        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            // Most edits land on the framing, where the sizes are.
            const auto at = random.nextBool() ? random.nextInt (juce::jmin (size - 4, 224))
                                              : size - 4 - random.nextInt (juce::jmin (size - 4, 40));

            if (random.nextBool())
            {
                // Takes a boundary value or a direct neighbour, wrapping at the ends (0 - 1 gives
                // 0xFFFFFFFF), and stores it big-endian like the bank's fields.
                const auto value = juce::ByteOrder::swapIfLittleEndian (
                    interesting[random.nextInt ((int) std::size (interesting))] +
                    (uint32_t) random.nextInt (3) - 1u);
                std::memcpy (bytes + at, &value, 4);
            }
            else
            {
                bytes[at] = (uint8_t) random.nextInt (256);
            }
        }

        // About a quarter of the cases are also cut short, possibly to nothing. This comes after
        // the edits, which rely on the full size and on the pointer into the block.
        if (random.nextInt (4) == 0)
            state.setSize ((size_t) random.nextInt (size), false);

        SCOPED_TRACE (i);
        // Restored one after another, as quickly as a host may, each applied or not by the next.
        plugin->setComponentState (state);
        HostedPlugin::idle (20);

        // A damaged state may still load, so no particular value is expected, just a finite one in
        // the host's 0 to 1 range.
        for (auto* parameter : plugin->get().getParameters())
        {
            const auto value = parameter->getValue();
            ASSERT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << value;
        }

        const auto out = plugin->run (testInput.left, testInput.right, HostedPlugin::blockSize);
        ASSERT_TRUE (std::isfinite (out.left) && std::isfinite (out.right));
    }

    // Whatever the cases left behind restores to itself.
    HostedPlugin::giveRestoreTimeToApply();
    // Taken after the wait, so that a restore still pending from the last case cannot change the
    // state between the two reads.
    const auto left = plugin->getComponentState();
    restore (left);
    EXPECT_TRUE (plugin->getComponentState() == left);
}

INSTANTIATE_HOST_TEST (DamagedComponentState);
} // namespace
