#include "HostEditorWindow.h"
#include "HostTest.h"

namespace
{
/** Two instances of one format in one process, each with its editor open,
    the crash-report question answered beforehand so that it covers neither. */
class TwoEditors : public HostTest
{
protected:
    void SetUp() override
    {
        const auto settings = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Orvane/Vexamond Sola/settings.dat");
        auto config = juce::XmlDocument::parse (settings);

        if (config == nullptr)
            config = std::make_unique<juce::XmlElement> ("config");

        config->setAttribute ("send_crash_reports", 0);
        ASSERT_TRUE (settings.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (config->writeTo (settings));
        HostTest::SetUp();
    }
};

// The product's layout at its design size (285 x 522): the value line of the
// display and the centre of the ROTATION knob, in the editor's coordinates.
const juce::Rectangle<int> valueLine (67, 66, 150, 30);
const juce::Point<int> rotationKnob (235, 416);

TEST_P (TwoEditors, EachValueLineShowsOnlyItsOwnEditorsKnob)
{
    HostedPlugin second (GetParam());
    ASSERT_TRUE (second.isLoaded()) << second.getLoadError();
    ASSERT_TRUE (plugin->prepare());
    ASSERT_TRUE (second.prepare());

    HostEditorWindow firstWindow (plugin->get(), {0, 0});
    HostEditorWindow secondWindow (second.get(), {400, 0});
    const HostEditorWindow* windows[] = {&firstWindow, &secondWindow};
    ASSERT_NE (firstWindow.getEditor(), nullptr);
    ASSERT_NE (secondWindow.getEditor(), nullptr);

    // Wherever the editors are shown, at whatever scale they open.
    const auto inEditor = [&] (int i, juce::Rectangle<float> area)
    {
        const auto scale = (float) windows[i]->getEditor()->getWidth() / 285.0f;
        return (area * scale).getSmallestIntegerContainer();
    };

    // The line's text is grey (0xff767676) on the display's near-black: a
    // line shows text where its pixels are that much brighter.
    const auto textPixelsOf = [&] (int i)
    {
        const auto image = windows[i]->captureFromScreen (inEditor (i, valueLine.toFloat()));
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += pixels.getPixelColour (x, y).getBlue() > 0x50 ? 1 : 0;

        return count;
    };

    const juce::Point<int> awayFromBoth (800, 700);
    const auto bothLinesEmpty = [&] { return textPixelsOf (0) == 0 && textPixelsOf (1) == 0; };
    movePointerTo (awayFromBoth);
    EXPECT_TRUE (HostedPlugin::pumpUntil (bothLinesEmpty, "both value lines to be empty"));

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        const auto knob = inEditor (i, {rotationKnob.toFloat(), rotationKnob.toFloat()}).getPosition();
        movePointerTo (knob + windows[i]->getEditor()->getScreenPosition());

        // Both lines poll at the same pace: once the hovered one shows its
        // knob, the other has had its chance to show something too.
        EXPECT_TRUE (HostedPlugin::pumpUntil ([&] { return textPixelsOf (i) > 0; },
                                              "the hovered editor to name its knob"));
        EXPECT_EQ (textPixelsOf (1 - i), 0) << "the other editor's line stays empty";

        movePointerTo (awayFromBoth);
        EXPECT_TRUE (HostedPlugin::pumpUntil (bothLinesEmpty, "both value lines to be empty again"));
    }
}

INSTANTIATE_HOST_TEST (TwoEditors);
} // namespace
