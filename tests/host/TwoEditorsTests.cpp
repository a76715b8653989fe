#include "HostEditorWindow.h"
#include "HostTest.h"

#include <vector>

// After JUCE and GoogleTest: Xlib defines macros (None, Bool, Status) that clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

/** What the X server shows, read back as a user would see it (the plug-ins
    draw into windows of their own, which the host only embeds). */
class Screen
{
public:
    Screen() : display (XOpenDisplay (nullptr)) {}

    ~Screen()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const noexcept { return display != nullptr; }

    /** The pixels of the area, row by row, as 0xRRGGBB. */
    std::vector<unsigned long> grab (juce::Rectangle<int> area)
    {
        std::vector<unsigned long> pixels;
        auto* image =
            XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                       (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

        if (image == nullptr)
            return pixels;

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                pixels.push_back (XGetPixel (image, x, y));

        XDestroyImage (image);
        return pixels;
    }

    void movePointerTo (juce::Point<int> position)
    {
        XWarpPointer (display, 0, DefaultRootWindow (display), 0, 0, 0, 0, position.x, position.y);
        XSync (display, False);
    }

private:
    Display* display;
};

// The product's layout at its design size (285 x 522): the value line of the
// display and the centre of the ROTATION knob, in the editor's coordinates.
const juce::Rectangle<int> valueLine (67, 66, 150, 30);
const juce::Point<int> rotationKnob (235, 416);

TEST_P (TwoEditors, EachValueLineShowsOnlyItsOwnEditorsKnob)
{
    Screen screen;
    ASSERT_TRUE (screen.isOpen());

    HostedPlugin second (GetParam());
    ASSERT_TRUE (second.isLoaded()) << second.getLoadError();
    ASSERT_TRUE (plugin->prepare());
    ASSERT_TRUE (second.prepare());

    HostEditorWindow firstWindow (plugin->get(), {0, 0});
    HostEditorWindow secondWindow (second.get(), {400, 0});
    juce::AudioProcessorEditor* editors[] = {firstWindow.getEditor(), secondWindow.getEditor()};
    ASSERT_NE (editors[0], nullptr);
    ASSERT_NE (editors[1], nullptr);

    // Wherever the editors are shown, at whatever scale they open.
    const auto onScreen = [&] (int i, juce::Rectangle<float> area)
    {
        const auto scale = (float) editors[i]->getWidth() / 285.0f;
        return (area * scale).getSmallestIntegerContainer() + editors[i]->getScreenPosition();
    };

    // The line's text is grey (0xff767676) on the display's near-black: a
    // line shows text where its pixels are that much brighter.
    const auto textPixelsOf = [&] (int i)
    {
        int count = 0;

        for (auto pixel : screen.grab (onScreen (i, valueLine.toFloat())))
            count += (pixel & 0xff) > 0x50 ? 1 : 0;

        return count;
    };

    screen.movePointerTo ({800, 700});
    HostedPlugin::pump (700);
    EXPECT_EQ (textPixelsOf (0), 0);
    EXPECT_EQ (textPixelsOf (1), 0);

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        screen.movePointerTo (onScreen (i, {rotationKnob.toFloat(), rotationKnob.toFloat()}).getPosition());

        // Long enough for both lines' slow polls (500 ms) and a repaint.
        HostedPlugin::pump (800);
        EXPECT_GT (textPixelsOf (i), 0) << "the hovered editor names its knob";
        EXPECT_EQ (textPixelsOf (1 - i), 0) << "the other editor's line stays empty";

        screen.movePointerTo ({800, 700});
        HostedPlugin::pump (800);
    }
}

INSTANTIATE_HOST_TEST (TwoEditors);
} // namespace
