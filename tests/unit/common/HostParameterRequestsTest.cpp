#include <support/ProcessorFixture.h>

#include <editor/VexamondAudioProcessorEditor.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>

#include <cmath>
#include <limits>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace ovf;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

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

    float smoothed (int index)
    {
        return processor->getParameterDatabase().getSmoothingRecords().records[index].smoothed;
    }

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
            EXPECT_EQ (processor->getParameterText (index, 2), shown.substring (0, 2))
                << knobName << " " << x;
        }
    }

    EXPECT_EQ (processor->getParameterText (3), juce::String());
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
        processor->setParameter (2, 0.75f);
        processor->setParameter (2, c.sent);
        EXPECT_EQ (processor->getParameterDatabase().getLiveValue (2), c.live) << c.sent;
        EXPECT_EQ (processor->getParameterDatabase().getHostSetValue (2), c.live) << c.sent;

        processor->getParameterDatabase().timerCallback();
        EXPECT_EQ (storeValue (2), c.live) << c.sent;
        EXPECT_TRUE (processIsFinite()) << c.sent;
    }

    // Width after a NaN is not stuck: it follows the next valid value.
    processor->setParameter (0, notANumber);
    processor->setParameter (0, 0.0f);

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
        bridge.setFromHost (2, bad);

        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE (processIsFinite()) << bad;

        EXPECT_EQ (smoothed (2), 0.0f) << bad;
    }

    bridge.setFromHost (2, 5.0f);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (processIsFinite());

    EXPECT_NEAR (smoothed (2), 1.0f, 1.0e-3f);
    EXPECT_LE (smoothed (2), 1.0f);

    bridge.setFromHost (2, -0.5f);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (processIsFinite());

    EXPECT_NEAR (smoothed (2), -0.5f, 1.0e-3f);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
