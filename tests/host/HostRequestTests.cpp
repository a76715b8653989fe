/*
 * Sends a plug-in what a host sends besides audio, once as VST3 and once as VST2: requests for
 * texts and names, and values out of range. JUCE's hosted parameters carry most of it; the edit
 * controller, the unit information and the VST 2.4 text call serve what JUCE does not pass on.
 * Tests for one format skip the other at run time. The fixture prepares the plug-in first, so a
 * test can set or restore values and play blocks at once to look for NaN or infinity.
 */
#include "HostTest.h"
#include "PluginChunk.h"
#include "Vst3EditController.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

bool isFinite (const juce::AudioBuffer<float>& block)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (! std::isfinite (block.getSample (c, i)))
                return false;

    return true;
}

/** Requests every host makes besides audio: value texts for its parameter
    lists and automation lanes, program names, and values that no knob gives. */
class HostRequests : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE (plugin->prepare());
    }

    /** The names of the VST3 program list's programs, through the component's
        unit information as a VST3 host reads them (JUCE's own host reads them
        only from a program-change parameter, which a single program lacks). */
    juce::StringArray getVst3ProgramNames()
    {
        auto* component = findVst3Component (plugin->get());
        juce::StringArray names;
        Steinberg::Vst::IUnitInfo* units = nullptr;

        // An interface the plug-in does not offer gives an empty list, which fails the caller's
        // check for exactly one name. Success hands over a reference, given back by release()
        // after the loops.
        if (component == nullptr || component->queryInterface (Steinberg::Vst::IUnitInfo::iid,
                                                               (void**) &units) != Steinberg::kResultOk)
            return names;

        for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
        {
            // The result code is not looked at: with a zeroed info, a call that fills nothing in
            // leaves programCount at 0 and the inner loop is skipped.
            Steinberg::Vst::ProgramListInfo info {};
            units->getProgramListInfo (list, info);

            for (Steinberg::int32 program = 0; program < info.programCount; ++program)
            {
                Steinberg::Vst::String128 name {};
                units->getProgramName (info.id, program, name);
                names.add (
                    juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name)));
            }
        }

        units->release();
        return names;
    }
};
} // namespace

TEST_P (HostRequests, ValueTextsAreWhatTheKnobsShow)
{
    struct Case
    {
        int index;
        float normalised;
        const char* text; // the knob's text: one decimal place, no unit
    };

    // Width maps 0..1 onto 0..3, so 0.5 reads 0.5 * 3 = 1.5. Rotation and pan map onto -1..1, so
    // 0.9 reads 0.9 * 2 - 1 = 0.8.
    const Case cases[] = {{0, 0.0f, "0.0"},   {0, 0.5f, "1.5"},  {0, 1.0f, "3.0"},
                          {1, 0.25f, "-0.5"}, {1, 0.5f, "0.0"},  {1, 0.9f, "0.8"},
                          {2, 0.0f, "-1.0"},  {2, 0.75f, "0.5"}, {2, 1.0f, "1.0"}};

    for (const auto& c : cases)
    {
        auto& parameter = plugin->getParameter (c.index);
        plugin->setParameter (c.index, c.normalised);
        EXPECT_EQ (parameter.getCurrentValueAsText(), c.text) << c.index << " at " << c.normalised;
        EXPECT_TRUE (parameter.getLabel().isEmpty());
    }

    // Texts of other values than the current one are asked for as well
    // (automation lanes). VST3 passes the value; VST 2.4 has no way to.
    for (const auto& c : cases)
    {
        const auto text = plugin->getParameter (c.index).getText (c.normalised, 1024);

        if (isVst3())
            EXPECT_EQ (text, c.text) << c.index << " at " << c.normalised;
        else
            EXPECT_TRUE (text.isNotEmpty());
    }
}

TEST_P (HostRequests, Vst3TextsAtAnyValueAndValuesForTextComeFromTheKnobRules)
{
    if (! isVst3())
        GTEST_SKIP() << "VST3 requests";

    Vst3EditController controller (plugin->get(), plugin->getDescription());
    ASSERT_NE (controller.get(), nullptr);

    const char* const names[] = {"Stereo Width", "Stereo Rotation", "Stereo Pan"};
    Steinberg::Vst::ParamID ids[3] {};

    for (int index = 0; index < 3; ++index)
    {
        // Tested while still signed: cast to the unsigned ParamID, a negative result would look
        // like a large, valid id.
        const auto id = controller.findParameterId (names[index]);
        ASSERT_GE (id, 0) << names[index];
        ids[index] = (Steinberg::Vst::ParamID) id;
        // Far from every value asked about below.
        plugin->setParameter (index, 0.1f);
    }

    // An array cannot be returned, so the characters go back in a vector, which as a temporary
    // lasts until the call using its data() is over. The size given to copyToUTF16() is in bytes,
    // 256 for 128 characters.
    const auto toVst3 = [] (const juce::String& text)
    {
        Steinberg::Vst::String128 result {};
        text.copyToUTF16 ((juce::CharPointer_UTF16::CharType*) result, sizeof (result));
        return std::vector<Steinberg::Vst::TChar> (std::begin (result), std::end (result));
    };

    struct Text
    {
        int index;
        double normalised;
        const char* text;
    };

    for (const auto& c : {Text {0, 0.5, "1.5"}, Text {0, 1.0, "3.0"}, Text {1, 0.25, "-0.5"},
                          Text {1, 0.9, "0.8"}, Text {2, 0.75, "0.5"}, Text {2, 1.0, "1.0"}})
    {
        Steinberg::Vst::String128 result {};
        // The parameter itself sits at 0.1, so an answer made from the current value would read
        // 0.3 for width, not 1.5.
        ASSERT_EQ (controller.get()->getParamStringByValue (ids[c.index], c.normalised, result),
                   Steinberg::kResultOk);
        EXPECT_EQ (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) result)),
                   c.text)
            << c.index << " at " << c.normalised;
    }

    // Text to value is the inverse: "1.5" of width is 1.5 / 3 = 0.5, and "0.5" of rotation is (0.5
    // + 1) / 2 = 0.75. Blanks around the number are accepted.
    struct Value
    {
        int index;
        const char* text;
        double normalised;
    };

    // Limited to the range like the knob: width runs from 0 to 3, pan from -1 to 1.
    for (const auto& c : {Value {0, "1.5", 0.5}, Value {0, " 2 ", 2.0 / 3.0}, Value {0, "7", 1.0},
                          Value {1, "0.5", 0.75}, Value {2, "-0.5", 0.25}, Value {2, "-3", 0.0}})
    {
        // Outside 0..1, so a call that reports success without writing a value fails the
        // comparison.
        Steinberg::Vst::ParamValue value = -1.0;
        ASSERT_EQ (controller.get()->getParamValueByString (ids[c.index], toVst3 (c.text).data(), value),
                   Steinberg::kResultOk)
            << c.index << " '" << c.text << "'";
        EXPECT_NEAR (value, c.normalised, 1.0e-6) << c.index << " '" << c.text << "'";
    }

    // Refused, not limited: "7" above is a finite number and becomes 1.0, while "1e999" is too
    // large for a double and is turned down like the texts that hold no number.
    for (const char* garbage : {"abc", "", "nan", "inf", "1e999"})
    {
        Steinberg::Vst::ParamValue value = -1.0;
        EXPECT_NE (controller.get()->getParamValueByString (ids[0], toVst3 (garbage).data(), value),
                   Steinberg::kResultOk)
            << "'" << garbage << "'";
    }
}

TEST_P (HostRequests, TextTypedIntoAVst2HostIsNotConvertedAndChangesNothing)
{
    if (isVst3())
        GTEST_SKIP() << "a VST 2.4 request";

    plugin->setParameter (0, 0.5f);

    // Even the readable "2.5" is refused. The value is not set again between texts, so it must
    // survive all of them in a row; 0.5 is exact in a float, which allows the plain comparison.
    for (const char* text : {"2.5", "garbage", "", "nan", "-inf", "1e999"})
    {
        EXPECT_FALSE (plugin->setVst2ParameterText (0, text)) << text;
        EXPECT_EQ (plugin->getParameter (0).getValue(), 0.5f) << text;
    }
}

TEST_P (HostRequests, TheSingleProgramHasAName)
{
    if (isVst3())
    {
        const auto names = getVst3ProgramNames();
        ASSERT_EQ (names.size(), 1);
        EXPECT_TRUE (names[0].isNotEmpty());
        return;
    }

    EXPECT_EQ (plugin->get().getNumPrograms(), 1);
    EXPECT_TRUE (plugin->get().getProgramName (0).isNotEmpty());
    EXPECT_TRUE (plugin->get().getProgramName (plugin->get().getCurrentProgram()).isNotEmpty());
}

TEST_P (HostRequests, HostileValuesNeitherPoisonTheSoundNorStickAParameter)
{
    for (int index = 0; index < 3; ++index)
    {
        for (float hostile : {notANumber, infinity, -infinity, -1.0f, 2.0f, 1.0e30f, -1.0e30f})
        {
            plugin->setParameter (index, hostile);

            // Several blocks without a reset in between, so a bad value caught in state carried
            // from block to block has time to come out.
            for (int block = 0; block < 8; ++block)
                ASSERT_TRUE (isFinite (plugin->processBlock (0.8f, -0.3f)))
                    << "parameter " << index << " after " << hostile;

            // A VST 2.4 host reads the value back from the plug-in (JUCE's VST3
            // host answers from its own cache of what it sent).
            if (! isVst3())
            {
                const float reported = plugin->getParameter (index).getValue();
                // NaN fails both comparisons, so a reported NaN is caught here too.
                EXPECT_TRUE (reported >= 0.0f && reported <= 1.0f) << index << " after " << hostile;
            }
        }

        // A valid value afterwards is taken as from a fresh start.
        plugin->setParameter (index, 0.25f);
        EXPECT_NEAR (plugin->getParameter (index).getValue(), 0.25f, 1.0e-6f);
    }

    // The sound settles where an instance that never saw a hostile value does.
    HostedPlugin untouched (GetParam());
    ASSERT_TRUE (untouched.prepare());

    for (int index = 0; index < 3; ++index)
        untouched.setParameter (index, 0.25f);

    // All three parameters stand at 0.25 on both instances. Their pasts differ, so only the last
    // frame of a run is compared, and with a tolerance.
    const auto expected = untouched.run (0.8f, -0.3f);
    const auto got = plugin->run (0.8f, -0.3f);
    EXPECT_NEAR (got.left, expected.left, 1.0e-4f);
    EXPECT_NEAR (got.right, expected.right, 1.0e-4f);
}

TEST_P (HostRequests, RestoredValuesThatAreNotNumbersInRangeNeverReachTheSound)
{
    const auto chunk = PluginChunk::edit (plugin->getPluginChunk(),
                                          [] (juce::XmlElement& current)
                                          {
                                              // One kind per parameter: not a number, infinite,
                                              // and finite but far out of range.
                                              const char* values[] = {"nan", "inf", "-1e30"};

                                              for (int index = 0; index < 3; ++index)
                                                  current.getChildByName ("params")
                                                      ->getChildByName (juce::String (index))
                                                      ->getChildByName ("value")
                                                      ->setAttribute ("value", values[index]);
                                          });

    // This also runs the message loop for a second, so a restore that finishes on the message
    // thread gets its turn before the blocks below.
    plugin->restorePluginChunk (chunk);

    for (int block = 0; block < 16; ++block)
        ASSERT_TRUE (isFinite (plugin->processBlock (0.8f, -0.3f))) << "block " << block;
}

// A TEST_P suite runs only once it is instantiated; this does so for both formats.
INSTANTIATE_HOST_TEST (HostRequests);
