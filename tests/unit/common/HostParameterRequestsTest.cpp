/*
 * Plays the host's part on a real processor: it sets parameters, asks for value texts and turns
 * texts back into values, with NaN, infinities and out-of-range numbers among the inputs. Host
 * values run from 0 to 1, while live and stored values are in each parameter's own units. A value
 * set by the host is live at once, reaches the store on the database's timer callback, and is
 * approached by the smoothed value as blocks are processed. The tests therefore tick the timer and
 * run blocks by hand before reading those later stages.
 */
#include <support/ProcessorFixture.h>

#include <editor/VexamondAudioProcessorEditor.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>

#include <cmath>
#include <limits>

using ovftest::ProcessorFixture;

// JUCE marks setParameter and getParameterText as deprecated, and these tests call them on
// purpose. The matching macro at the end of the file switches the warnings back on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace ovf;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Searches depth first and returns the first slider with that name, or null when there is none. A
// component that doesn't match is still searched, as the knobs may be nested.
SliderBase* findSlider (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* slider = dynamic_cast<SliderBase*> (child); slider != nullptr && slider->getName() == name)
            return slider;

        if (auto* found = findSlider (*child, name))
            return found;
    }

    return nullptr;
}

/** The host's requests on a product processor: value texts and whatever
    values a host may send. */
class HostParameterRequestsTest : public ProcessorFixture
{
protected:
    /** One block of constant input; true when every output sample is finite. */
    bool processIsFinite()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            buffer.setSample (0, i, 0.5f);
            buffer.setSample (1, i, -0.25f);
        }

        processor->processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;

        return true;
    }

    // The value the engine has reached so far, which lags behind the live value until enough
    // blocks have run.
    float smoothed (int index)
    {
        return processor->getParameterDatabase().getSmoothingRecords().records[index].smoothed;
    }

    // Reads the value from the store's tree. After a setParameter it is up to date only once the
    // database's timerCallback has run.
    float storeValue (int index)
    {
        return (float) StorePath (processor->getStore().getRoot(),
                                  PluginParameterDatabase::getValuePath (index))
            .find()
            .getProperty ("value");
    }
};
} // namespace

TEST_F (HostParameterRequestsTest, ValueTextsAreWhatTheKnobsShow)
{
    VexamondAudioProcessorEditor editor (*processor);

    for (auto [index, knobName] : {std::pair (0, "WIDTH"), std::pair (1, "ROTATION"), std::pair (2, "PAN")})
    {
        auto* knob = findSlider (editor, knobName);
        ASSERT_NE (knob, nullptr) << knobName;

        for (float x : {0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.8f, 1.0f})
        {
            processor->setParameter (index, x);
            // The store follows the host, and the knob the store.
            processor->getParameterDatabase().timerCallback();

            const auto shown = knob->getTextFromValue (knob->getValue());
            EXPECT_EQ (processor->getParameterText (index), shown) << knobName << " " << x;
            // The second argument limits the text's length, so "-1.0" becomes "-1".
            EXPECT_EQ (processor->getParameterText (index, 2), shown.substring (0, 2))
                << knobName << " " << x;
        }
    }

    // The parameters are 0 to 2; an index past them gives an empty text.
    EXPECT_EQ (processor->getParameterText (3), juce::String());
}

TEST_F (HostParameterRequestsTest, TextsAtAnyValueAreWhatTheKnobsShowThere)
{
    VexamondAudioProcessorEditor editor (*processor);

    for (auto [index, knobName] : {std::pair (0, "WIDTH"), std::pair (1, "ROTATION"), std::pair (2, "PAN")})
    {
        auto* knob = findSlider (editor, knobName);
        ASSERT_NE (knob, nullptr) << knobName;
        // The current value stays put: each text is of the value asked about.
        processor->setParameter (index, 0.3f);
        const auto currentText = processor->getParameterText (index);
        const auto& representation = processor->getParameterDatabase().getRepresentation (index);

        for (double x : {0.0, 0.1, 0.25, 1.0 / 3.0, 0.5, 0.8, 0.95, 1.0})
        {
            // The knob works in the parameter's own units, so 0.25 becomes 0.75 for width.
            // dontSendNotification keeps the change from the knob's listeners, so the processor's
            // value stays at the one set above.
            knob->setValue (representation.denormalise ((float) x), juce::dontSendNotification);
            EXPECT_EQ (processor->getParameterTextAt (index, x), knob->getTextFromValue (knob->getValue()))
                << knobName << " " << x;
        }

        EXPECT_EQ (processor->getParameterText (index), currentText) << knobName;
    }

    // Inputs outside 0 to 1 give the text of the nearer end, infinities included, and NaN gives
    // the low end. This differs from setParameter, which ignores non-finite values.
    struct Limited
    {
        int index;
        double normalised;
        const char* text;
    };

    for (const auto& c : {Limited {0, -1.0, "0.0"}, Limited {0, 2.0, "3.0"}, Limited {0, notANumber, "0.0"},
                          Limited {2, -infinity, "-1.0"}, Limited {2, infinity, "1.0"}})
        EXPECT_EQ (processor->getParameterTextAt (c.index, c.normalised), c.text)
            << c.index << " " << c.normalised;

    EXPECT_EQ (processor->getParameterTextAt (3, 0.5), juce::String());
    EXPECT_EQ (processor->getParameterTextAt (-1, 0.5), juce::String());
}

TEST_F (HostParameterRequestsTest, TextsConvertToTheValuesTheKnobsTakeAndGarbageToNone)
{
    struct Case
    {
        int index;
        const char* text;
        // Position within the range: a width of 1.5 is 1.5 / 3 = 0.5, and a pan of -0.5 is (-0.5 +
        // 1) / 2 = 0.25.
        double normalised;
    };

    // Width runs from 0 to 3, pan from -1 to 1; both are limited like their knobs.
    for (const auto& c :
         {Case {0, "1.5", 0.5}, Case {0, " 2 ", 2.0 / 3.0}, Case {0, "0.75", 0.25}, Case {0, "3.0", 1.0},
          Case {0, "7", 1.0}, Case {0, "-1", 0.0}, Case {0, "1e30", 1.0}, Case {0, "1e300", 1.0},
          Case {2, "-0.5", 0.25}, Case {2, "1.5", 1.0}, Case {2, "-1e300", 0.0}, Case {1, "0.5 turns", 0.75}})
    {
        // Spaces around the number and words after it are accepted, as in " 2 " and "0.5 turns".
        // 1e300 fits a double but not a float, and must still end up limited to 1.0 rather than be
        // refused.
        const auto value = processor->getParameterValueForText (c.index, c.text);
        // Ends the test on an empty optional, because the next line dereferences it.
        ASSERT_TRUE (value.has_value()) << c.index << " '" << c.text << "'";
        EXPECT_NEAR (*value, c.normalised, 1.0e-6) << c.index << " '" << c.text << "'";
    }

    // These give no value at all instead of a limited one. 1e999 overflows even a double, so it
    // counts as infinite, unlike the 1e300 above.
    for (int index = 0; index < 3; ++index)
        for (const char* garbage :
             {"nan", "inf", "-inf", "1e999", "-1e999", "abc", "", "   ", "x1", "-", "."})
            EXPECT_FALSE (processor->getParameterValueForText (index, garbage).has_value())
                << index << " '" << garbage << "'";

    EXPECT_FALSE (processor->getParameterValueForText (3, "0.5").has_value());

    // Every text the host is given reads back as (about) the value it was given for.
    for (int index = 0; index < 3; ++index)
        for (double x : {0.0, 0.2, 0.5, 0.9, 1.0})
        {
            const auto value =
                processor->getParameterValueForText (index, processor->getParameterTextAt (index, x));
            ASSERT_TRUE (value.has_value()) << index << " " << x;
            // The texts are rounded, so the way back may be off by 0.05 in the parameter's units.
            // Dividing by the range turns that into host units: for width, 0.05 / 3 is about
            // 0.017.
            EXPECT_NEAR (*value, x, 0.05 / processor->getParameterDatabase().getRepresentation (index).range)
                << index << " " << x;
        }
}

TEST_F (HostParameterRequestsTest, NonFiniteHostValuesAreIgnoredAndOthersLimitedToTheRange)
{
    struct Case
    {
        float sent;
        float live; // pan's value afterwards, starting from 0.5 each time
    };

    for (const auto& c :
         {Case {notANumber, 0.5f}, Case {infinity, 0.5f}, Case {-infinity, 0.5f}, Case {-1.0f, -1.0f},
          Case {2.0f, 1.0f}, Case {1.0e30f, 1.0f}, Case {-1.0e30f, -1.0f}, Case {0.25f, -0.5f}})
    {
        // Puts pan at -1 + 0.75 * 2 = 0.5 before each case. An ignored value then shows as 0.5,
        // which none of the limited results equals.
        processor->setParameter (2, 0.75f);
        processor->setParameter (2, c.sent);
        EXPECT_EQ (processor->getParameterDatabase().getLiveValue (2), c.live) << c.sent;
        EXPECT_EQ (processor->getParameterDatabase().getHostSetValue (2), c.live) << c.sent;

        // Copies the live value to the store, as the running timer would; the check below depends
        // on it.
        processor->getParameterDatabase().timerCallback();
        EXPECT_EQ (storeValue (2), c.live) << c.sent;
        EXPECT_TRUE (processIsFinite()) << c.sent;
    }

    // Width after a NaN is not stuck: it follows the next valid value.
    processor->setParameter (0, notANumber);
    // 0.0 is the low end of width's range, so the smoothed value has to travel down to 0. A NaN
    // caught in the smoothing would keep it from ever getting there.
    processor->setParameter (0, 0.0f);

    // 20 blocks of 512 samples, 10240 in all, give the smoothing time to come within 0.001 of its
    // target.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (processIsFinite());

    EXPECT_NEAR (smoothed (0), 0.0f, 1.0e-3f);
}

TEST_F (HostParameterRequestsTest, TheEngineNeverSmoothsTowardsAValueOutsideTheRange)
{
    // Whatever reaches a live value by another road than the host's: the
    // engine holds its course on a non-finite value and limits the others.
    auto& bridge = processor->getParameterDatabase();

    for (float bad : {notANumber, infinity, -infinity})
    {
        // setFromHost takes the value in pan's own units, from -1 to 1, and without the filtering
        // that setParameter does. The bad value therefore reaches the engine's own check.
        bridge.setFromHost (2, bad);

        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE (processIsFinite()) << bad;

        // Exact equality is intended: pan rests at 0, and a non-finite target must not move it at
        // all.
        EXPECT_EQ (smoothed (2), 0.0f) << bad;
    }

    bridge.setFromHost (2, 5.0f);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (processIsFinite());

    EXPECT_NEAR (smoothed (2), 1.0f, 1.0e-3f);
    // The tolerance above would accept a slight overshoot; this line doesn't.
    EXPECT_LE (smoothed (2), 1.0f);

    // A valid value after the limited one must be followed again, which shows that the earlier
    // inputs left nothing stuck.
    bridge.setFromHost (2, -0.5f);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (processIsFinite());

    EXPECT_NEAR (smoothed (2), -0.5f, 1.0e-3f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
