/*
 * Reads the plug-in's saved state byte by byte and node by node, then feeds states back and looks
 * at the outcome. The restored chunks are mainly defaultChunk, the state of a fresh instance,
 * altered through PluginChunk::edit. A restore is judged by the next chunk, by the parameters the
 * host reads and, in some tests, by the settled sound of testInput. restorePluginChunk leaves the
 * plug-in time to apply a state and setPluginChunk does not, so the latter serves where the state
 * must show at once.
 */
#include "HostEditorWindow.h"
#include "HostTest.h"
#include "PluginChunk.h"
#include "Vst3ComponentState.h"

namespace
{
using Frame = HostedPlugin::Frame;
// The channels differ in size and sign, so swapping them or inverting one gives the plug-in a
// different input.
constexpr Frame testInput {0.8f, -0.3f};

// Text for a failure message: the full size, but at most the first 200 bytes, so that a long chunk
// does not flood the log.
juce::String describe (const juce::MemoryBlock& chunk)
{
    return juce::String ((int) chunk.getSize()) + " bytes: " +
           juce::String::fromUTF8 ((const char*) chunk.getData(),
                                   (int) juce::jmin ((size_t) 200, chunk.getSize()));
}

using State = PreparedHostTest;

// Takes the bytes apart by hand instead of through PluginChunk::parse, so that the zero byte and
// the single line are checked as well as the XML.
TEST_P (State, ChunkIsBinaryXmlOfTheCurrentNode)
{
    const auto& chunk = defaultChunk;
    const auto* bytes = static_cast<const char*> (chunk.getData());

    ASSERT_GT (chunk.getSize(), (size_t) PluginChunk::headerSize);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);

    const auto n = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    // Asserted, since the scans below read n bytes and a wrong length would send them past the
    // block. A text of 1000 bytes makes a chunk of 8 + 1000 + 1 = 1009.
    ASSERT_EQ (chunk.getSize(), PluginChunk::headerSize + n + 1) << "n bytes of text and one zero byte";
    EXPECT_EQ (bytes[PluginChunk::headerSize + n], 0);

    const auto* text = bytes + PluginChunk::headerSize;
    // The only zero byte must be the one after the text; an earlier one would end the text for a
    // reader that stops at zero.
    EXPECT_EQ (std::memchr (text, 0, n), nullptr);
    EXPECT_EQ (std::memchr (text, '\n', n), nullptr) << "single line";
    EXPECT_EQ (std::memchr (text, '\r', n), nullptr) << "single line";

    const auto xmlText = juce::String::fromUTF8 (text, (int) n);
    auto xml = juce::parseXML (xmlText);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "current");
    EXPECT_FALSE (xmlText.contains ("definition")) << "the editor's definition stays out of sessions";

    // A fresh instance carries the definition's defaults and ranges.
    const struct
    {
        const char* index;
        double value, max, min, skew;
        const char* name;
    } parameters[] = {
        {"0", 1.0, 3.0, 0.0, 1.0, "Stereo Width"},
        {"1", 0.0, 1.0, -1.0, 1.0, "Stereo Rotation"},
        {"2", 0.0, 1.0, -1.0, 1.0, "Stereo Pan"},
    };

    const auto* params = xml->getChildByName ("params");
    ASSERT_NE (params, nullptr);

    for (const auto& p : parameters)
    {
        SCOPED_TRACE (p.name);
        const auto* parameter = params->getChildByName (p.index);
        ASSERT_NE (parameter, nullptr);
        const auto* value = parameter->getChildByName ("value");
        const auto* metadata = parameter->getChildByName ("metadata");
        ASSERT_NE (value, nullptr);
        ASSERT_NE (metadata, nullptr);

        // A missing attribute reads as -99, which lies outside these ranges. Without that fallback
        // it would read as 0 and pass wherever 0 is expected.
        EXPECT_EQ (value->getDoubleAttribute ("value", -99.0), p.value);
        EXPECT_EQ (metadata->getDoubleAttribute ("max", -99.0), p.max);
        EXPECT_EQ (metadata->getDoubleAttribute ("min", -99.0), p.min);
        EXPECT_EQ (metadata->getDoubleAttribute ("skew", -99.0), p.skew);
        EXPECT_EQ (metadata->getStringAttribute ("name").toStdString(), p.name);
    }

    // The six are the names checked below, so an additional attribute fails here. So does a
    // missing node, which getInputRouting would add with no attributes.
    const auto& routing = PluginChunk::getInputRouting (*xml);
    EXPECT_EQ (routing.getNumAttributes(), 6) << routing.toString();

    for (auto* on : {"enabled", "channel_l_on", "channel_r_on"})
        EXPECT_TRUE (routing.getBoolAttribute (on)) << on;

    // The fallback is true here, so that a missing attribute fails instead of passing as off.
    for (auto* off : {"channel_l_phase", "channel_r_phase"})
        EXPECT_FALSE (routing.getBoolAttribute (off, true)) << off;

    EXPECT_EQ (routing.getIntAttribute ("channel_input_routing", -1), 0);
}

// Both formats put the plug-in's chunk into a bank record with big-endian fields, but VST3 adds a
// header before it and a trailer after the chunk, so each has its own offsets.
TEST_P (State, HostWrapsTheChunkInTheFormatsRecord)
{
    const auto chunkSize = (uint32_t) defaultChunk.getSize();
    const auto vxso = juce::ByteOrder::bigEndianInt ("VXSO");

    if (isVst3())
    {
        // The VST3 component state: 'VstW' header, a VST2 bank header and the
        // chunk, then JUCE's private trailer.
        Vst3ComponentState parts;
        ASSERT_TRUE (Vst3ComponentState::split (plugin->getComponentState(), parts));
        EXPECT_TRUE (parts.chunk == defaultChunk);

        // The size in the bank header covers JUCE's trailer too, not just the chunk. The record's
        // own size, at offset 20, leaves out its first 8 bytes, hence the header size less 8 plus
        // this payload.
        const auto payload = (uint32_t) (chunkSize + parts.trailer.getSize());
        const struct
        {
            int offset;
            uint32_t expected;
        } fields[] = {
            {0, juce::ByteOrder::bigEndianInt ("VstW")},
            {4, 8},
            {8, 1},
            {12, 0}, // not bypassed
            {16, juce::ByteOrder::bigEndianInt ("CcnK")},
            {20, Vst3ComponentState::bankHeaderSize - 8 + payload},
            {24, juce::ByteOrder::bigEndianInt ("FBCh")},
            {28, 2},
            {32, vxso},
            {36, 0x20002},
            {16 + 156, payload},
        };

        // The offsets count from the start of the component state. The bank header begins at 16,
        // so its field at 156 is found at 172.
        for (const auto& field : fields)
            EXPECT_EQ (parts.readPrefixField (field.offset), field.expected) << "offset " << field.offset;
    }
    else
    {
        // JUCE's VST2 host saves an fxb chunk bank: a 160-byte header, then the chunk.
        const auto state = plugin->getHostState();
        constexpr size_t headerSize = 160;
        // Asserted before the bytes are read, as the last comparison runs to the end of the chunk.
        ASSERT_EQ (state.getSize(), headerSize + chunkSize);

        const auto* bytes = static_cast<const char*> (state.getData());
        EXPECT_EQ (std::memcmp (bytes, "CcnK", 4), 0);
        EXPECT_EQ (std::memcmp (bytes + 8, "FBCh", 4), 0);
        EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 16), vxso);
        // The last four bytes of the header hold the chunk's size in big-endian order, while the
        // length inside the chunk itself is little-endian.
        EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 156), chunkSize);
        EXPECT_EQ (std::memcmp (bytes + headerSize, defaultChunk.getData(), chunkSize), 0);
    }
}

TEST_P (State, SessionRoundTripRestoresParametersAndSettings)
{
    // The routing is no host parameter, so it goes in through a chunk. This has to come before
    // setParameter: the chunk carries default parameter values, which would overwrite the ones set
    // below.
    plugin->restorePluginChunk (PluginChunk::edit (defaultChunk,
                                                   [] (juce::XmlElement& current)
                                                   {
                                                       auto& routing = PluginChunk::getInputRouting (current);
                                                       routing.setAttribute ("channel_input_routing", 2);
                                                       routing.setAttribute ("channel_l_phase", 1);
                                                   }));

    // Normalised values, each away from its default: width 0.2 * 3 = 0.6, rotation 0.8 * 2 - 1 =
    // 0.6, pan 0.35 * 2 - 1 = -0.3.
    const float values[] = {0.2f, 0.8f, 0.35f};

    for (int i = 0; i < 3; ++i)
        plugin->setParameter (i, values[i]);

    const auto original = plugin->run (testInput.left, testInput.right);
    const auto session = plugin->getHostState();

    // A second instance starts from the defaults, so whatever matches the original can only have
    // come with the session.
    HostedPlugin restored (GetParam());
    ASSERT_TRUE (restored.isLoaded());
    ASSERT_TRUE (restored.prepare());
    restored.setHostState (session);

    // The routing reaches the audio side once the plug-in's message thread has applied the session.
    HostedPlugin::pumpUntil (
        [&]
        {
            // Each try plays 8 * 512 = 4096 samples. Smoothing by 0.99 per sample leaves about
            // 1e-18 of a step by then, so the exact comparison is not disturbed by a value still
            // on its way.
            const auto out = restored.run (testInput.left, testInput.right);
            return out.left == original.left && out.right == original.right;
        },
        "the restored session to play as the original");

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (restored.getParameter (i).getValue(), values[i], 1.0e-6) << i;
        // The original is read again too: saving its state must not have moved its parameters.
        EXPECT_NEAR (plugin->getParameter (i).getValue(), values[i], 1.0e-6) << i;
    }

    auto xml = PluginChunk::parse (restored.getPluginChunk());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (PluginChunk::getInputRouting (*xml).getIntAttribute ("channel_input_routing"), 2);
    EXPECT_TRUE (PluginChunk::getInputRouting (*xml).getBoolAttribute ("channel_l_phase"));

    // Played once more after the parameters and the chunk were read, so that a change caused by
    // reading the state would be heard.
    const auto out = restored.run (testInput.left, testInput.right);
    EXPECT_EQ (out.left, original.left);
    EXPECT_EQ (out.right, original.right);
}

TEST_P (State, HostValuesReachTheNextChunkInTheirOwnRanges)
{
    // Width spans 0 to 3, the other two -1 to 1: 0.5 * 3 = 1.5, 0.25 * 2 - 1 = -0.5 and 1 * 2 - 1
    // = 1. Floating point holds these values exactly, which lets the check below ask for equality.
    const struct
    {
        int index;
        float normalised;
        double inRange;
    } cases[] = {
        {0, 0.5f, 1.5},
        {1, 0.25f, -0.5},
        {2, 1.0f, 1.0},
    };

    for (const auto& c : cases)
        plugin->setParameter (c.index, c.normalised);

    auto xml = PluginChunk::parse (plugin->getPluginChunk());
    ASSERT_NE (xml, nullptr);

    for (const auto& c : cases)
        EXPECT_EQ (PluginChunk::getParameterValue (*xml, c.index).getDoubleAttribute ("value", -99.0),
                   c.inRange)
            << c.index;
}

TEST_P (State, MalformedChunksChangeNothing)
{
    // What each chunk would carry if the plug-in read it: width 2, SWAP.
    const auto payload = PluginChunk::getText (PluginChunk::edit (
        defaultChunk,
        [] (juce::XmlElement& current)
        {
            // The default chunk has width 1 and routing 0, so either value would show if a
            // malformed chunk were taken.
            PluginChunk::getParameterValue (current, 0).setAttribute ("value", 2.0);
            PluginChunk::getInputRouting (current).setAttribute ("channel_input_routing", 2);
        }));
    // edit gives an empty block when it cannot parse the default chunk. The cases would then be
    // refused for having no text, and would prove nothing about their headers.
    ASSERT_TRUE (payload.isNotEmpty());

    // The block includes the terminating zero and n does not, as in a well-formed chunk, so each
    // case built from this text differs from a valid one only in its magic or length.
    juce::MemoryBlock text (payload.toRawUTF8(), payload.getNumBytesAsUTF8() + 1);
    const auto n = (int32_t) payload.getNumBytesAsUTF8();

    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    juce::Random random (20240611);
    juce::MemoryBlock noise (4096);

    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    // The cases built with make have a correct header, so the refusal must come from their
    // content. In "text cut short" the whole text is present, but a length of n / 2 ends it in the
    // middle of the XML.
    const struct
    {
        const char* label;
        juce::MemoryBlock chunk;
    } cases[] = {
        {"header only", PluginChunk::makeRaw ("VC2!", n, {})},
        {"header and one byte", PluginChunk::makeRaw ("VC2!", 1, juce::MemoryBlock ("<", 1))},
        {"wrong magic", PluginChunk::makeRaw ("VC3!", n, text)},
        {"lower-case magic", PluginChunk::makeRaw ("vc2!", n, text)},
        {"length 0", PluginChunk::makeRaw ("VC2!", 0, text)},
        {"length -1", PluginChunk::makeRaw ("VC2!", -1, text)},
        {"most negative length", PluginChunk::makeRaw ("VC2!", std::numeric_limits<int32_t>::min(), text)},
        {"text cut short", PluginChunk::makeRaw ("VC2!", n / 2, text)},
        {"not XML", PluginChunk::make ("Vexamond Sola")},
        {"root is not current", PluginChunk::make ("<other output_mode=\"2\"/>")},
        {"random bytes", noise},
        {"random bytes after the header", PluginChunk::makeRaw ("VC2!", (int32_t) noise.getSize(), noise)},
    };

    // Taken before the first bad chunk, as the sound each case must leave unchanged.
    const auto before = plugin->run (testInput.left, testInput.right);

    // The cases share one instance, which is not reset in between. A chunk that does change
    // something can make later cases fail as well, so the first label reported is the one to look
    // at.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Waits after handing the chunk over, so that a change made late on the plug-in's message
        // thread is caught too.
        plugin->restorePluginChunk (c.chunk);

        const auto after = plugin->getPluginChunk();
        EXPECT_TRUE (after == defaultChunk) << describe (after);

        // The sound is compared as well as the chunk, since the audio side could have changed
        // while the saved state still looks right.
        const auto out = plugin->run (testInput.left, testInput.right);
        EXPECT_EQ (out.left, before.left);
        EXPECT_EQ (out.right, before.right);
    }
}

// A length that is too large is tolerated when the text is there, unlike the "header only" case
// above, where the length promises text and none follows.
TEST_P (State, LengthPastTheEndIsReadToTheEndOfTheData)
{
    const auto chunk =
        PluginChunk::edit (defaultChunk, [] (juce::XmlElement& current)
                           { PluginChunk::getParameterValue (current, 0).setAttribute ("value", 2.0); });
    const auto text = PluginChunk::getText (chunk);
    juce::MemoryBlock body (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);

    // With a text of 1200 bytes the body has 1201 and the field says 2201. PluginChunk::getText
    // would return nothing for such a chunk, so the result shows the plug-in's own reading.
    plugin->restorePluginChunk (PluginChunk::makeRaw ("VC2!", (int32_t) body.getSize() + 1000, body));

    auto xml = PluginChunk::parse (plugin->getPluginChunk());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (PluginChunk::getParameterValue (*xml, 0).getDoubleAttribute ("value"), 2.0);
    EXPECT_NEAR (plugin->getParameter (0).getValue(), 2.0f / 3.0f, 1.0e-6);
}

TEST_P (State, TheHostSeesARestoreAtOnceAndTheLastOfSeveralWins)
{
    // With the editor open the plug-in's messages run on this thread (the
    // host's), so nothing can apply a restore before the loop is pumped.
    HostEditorWindow window (plugin->get());
    ASSERT_NE (window.getEditor(), nullptr);

    // Both values differ from the defaults and between the two calls below, so a leftover of
    // either state would be noticed.
    const auto restoredState = [this] (int mode, double width)
    {
        return PluginChunk::edit (
            defaultChunk,
            [mode, width] (juce::XmlElement& current)
            {
                PluginChunk::getInputRouting (current).setAttribute ("channel_input_routing", mode);
                PluginChunk::getParameterValue (current, 0).setAttribute ("value", width);
            });
    };

    const auto expectState = [this] (int mode, double width)
    {
        auto xml = PluginChunk::parse (plugin->getPluginChunk());
        // A failed assertion leaves only this lambda; the test then goes on with its next step.
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (PluginChunk::getInputRouting (*xml).getIntAttribute ("channel_input_routing"), mode);
        EXPECT_EQ (PluginChunk::getParameterValue (*xml, 0).getDoubleAttribute ("value"), width);
        // The host sees width divided by its range of 3: 0.6 becomes 0.2 and 2.1 becomes 0.7.
        EXPECT_NEAR (plugin->getParameter (0).getValue(), (float) (width / 3.0), 1.0e-6);
    };

    // setPluginChunk and not restorePluginChunk, which would wait. The check follows directly,
    // while the restore cannot have been applied yet.
    plugin->setPluginChunk (restoredState (2, 0.6));
    expectState (2, 0.6);
    plugin->setPluginChunk (restoredState (3, 2.1));
    expectState (3, 2.1);

    // Now the loop runs and pending restores are applied. The second state must still stand, so
    // the first may not come back late.
    HostedPlugin::giveRestoreTimeToApply();
    expectState (3, 2.1);
}

TEST_P (State, ASaveRightAfterAHostValueCarriesIt)
{
    // The open editor keeps the plug-in's timers on this thread: none runs
    // between the change and the save.
    HostEditorWindow window (plugin->get());
    ASSERT_NE (window.getEditor(), nullptr);

    // Half of the width's range, 0.5 * 3 = 1.5, is what the save below has to contain.
    plugin->setParameter (0, 0.5f);
    plugin->processBlock (testInput.left, testInput.right); // where a VST3 host delivers the value

    auto xml = PluginChunk::parse (plugin->getPluginChunk());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (PluginChunk::getParameterValue (*xml, 0).getDoubleAttribute ("value"), 1.5);
}

TEST_P (State, RestoredStatesAreRepaired)
{
    // Each case edits a copy of the default chunk, restores it and checks the chunk the plug-in
    // then saves, so no case builds on the one before. The last check looks for "other" with
    // getChildByName because getOther would create the node whose absence it tests.
    const struct
    {
        const char* label;
        std::function<void (juce::XmlElement&)> change;
        std::function<void (juce::XmlElement&)> check;
    } cases[] = {
        {"routing on keeps its settings",
         [] (juce::XmlElement& current)
         {
             auto& routing = PluginChunk::getInputRouting (current);
             routing.setAttribute ("channel_input_routing", 2);
             routing.setAttribute ("channel_l_phase", 1);
             routing.setAttribute ("channel_r_on", 0);
         },
         [] (juce::XmlElement& current)
         {
             auto& routing = PluginChunk::getInputRouting (current);
             EXPECT_EQ (routing.getIntAttribute ("channel_input_routing"), 2);
             EXPECT_TRUE (routing.getBoolAttribute ("channel_l_phase"));
             EXPECT_FALSE (routing.getBoolAttribute ("channel_r_on", true));
         }},
        {"routing off comes back on and neutral",
         [] (juce::XmlElement& current)
         {
             // Switched off, with the routing, one channel and both polarities changed too.
             // Turning "enabled" back on alone would bring these settings into effect, so they are
             // expected to be reset with it.
             auto& routing = PluginChunk::getInputRouting (current);
             routing.setAttribute ("enabled", 0);
             routing.setAttribute ("channel_input_routing", 2);
             routing.setAttribute ("channel_l_on", 0);
             routing.setAttribute ("channel_l_phase", 1);
             routing.setAttribute ("channel_r_phase", 1);
         },
         [] (juce::XmlElement& current)
         {
             auto& routing = PluginChunk::getInputRouting (current);
             EXPECT_TRUE (routing.getBoolAttribute ("enabled"));
             EXPECT_TRUE (routing.getBoolAttribute ("channel_l_on"));
             EXPECT_TRUE (routing.getBoolAttribute ("channel_r_on"));
             // The fallback "missing" tells an absent attribute from an empty one. The reset
             // leaves these attributes present but empty, which JUCE reads as false or 0.
             EXPECT_EQ (routing.getStringAttribute ("channel_l_phase", "missing"), "");
             EXPECT_EQ (routing.getStringAttribute ("channel_r_phase", "missing"), "");
             EXPECT_EQ (routing.getStringAttribute ("channel_input_routing", "missing"), "");
         }},
        {"other gains shift_lrswap",
         [] (juce::XmlElement& current) { PluginChunk::getOther (current).removeAttribute ("shift_lrswap"); },
         [] (juce::XmlElement& current) {
             // Compared as text, so the attribute has to be present and written as 0; an absent
             // one would also read as the number 0.
             EXPECT_EQ (PluginChunk::getOther (current).getStringAttribute ("shift_lrswap", "missing"), "0");
         }},
        {"no other, no shift_lrswap",
         [] (juce::XmlElement& current)
         { current.removeChildElement (current.getChildByName ("other"), true); },
         [] (juce::XmlElement& current) { EXPECT_EQ (current.getChildByName ("other"), nullptr); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        plugin->restorePluginChunk (PluginChunk::edit (defaultChunk, c.change));
        auto xml = PluginChunk::parse (plugin->getPluginChunk());
        ASSERT_NE (xml, nullptr);
        c.check (*xml);
    }
}

TEST_P (State, RestoredParameterMetadataComesFromTheDefinition)
{
    // Stale ranges in a saved state must not change what a stored value means.
    const struct
    {
        const char* attribute;
        juce::var stale;
    } cases[] = {
        {"max", 2.0},
        {"min", 1.0},
        {"skew", 0.5},
        {"name", "Width"},
    };

    // One attribute is stale at a time, so a failure points to the attribute that was wrongly
    // taken from the saved state.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attribute);
        plugin->restorePluginChunk (
            PluginChunk::edit (defaultChunk,
                               [&] (juce::XmlElement& current)
                               {
                                   // In the definition's range 2.5 is 2.5 / 3 = 0.833. A stale min
                                   // of 1 would make it 1.5 / 2 = 0.75, and a stale max of 2 could
                                   // not hold it at all.
                                   PluginChunk::getParameterValue (current, 0).setAttribute ("value", 2.5);

                                   if (auto* params = current.getChildByName ("params"))
                                       if (auto* width = params->getChildByName ("0"))
                                           if (auto* metadata = width->getChildByName ("metadata"))
                                               metadata->setAttribute (c.attribute, c.stale.toString());
                               }));

        auto xml = PluginChunk::parse (plugin->getPluginChunk());
        ASSERT_NE (xml, nullptr);
        EXPECT_NEAR (PluginChunk::getParameterValue (*xml, 0).getDoubleAttribute ("value"), 2.5, 1.0e-6);
        EXPECT_NEAR (plugin->getParameter (0).getValue(), 2.5f / 3.0f, 1.0e-6);

        const auto* params = xml->getChildByName ("params");
        // Null is passed down the chain, so a node missing at any of the three levels ends in the
        // one assertion below.
        const auto* width = params != nullptr ? params->getChildByName ("0") : nullptr;
        const auto* metadata = width != nullptr ? width->getChildByName ("metadata") : nullptr;
        ASSERT_NE (metadata, nullptr);

        // Restores re-create the metadata from the definition.
        EXPECT_EQ (metadata->getDoubleAttribute ("max"), 3.0);
        // Only min needs a fallback: its expected 0 is also what a missing attribute would give,
        // whereas a missing max or skew fails by itself.
        EXPECT_EQ (metadata->getDoubleAttribute ("min", -99.0), 0.0);
        EXPECT_EQ (metadata->getDoubleAttribute ("skew"), 1.0);
        EXPECT_EQ (metadata->getStringAttribute ("name").toStdString(), "Stereo Width");
    }
}

INSTANTIATE_HOST_TEST (State);
} // namespace
