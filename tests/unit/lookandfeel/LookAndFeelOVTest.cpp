/*
 * Checks the shared look-and-feel: its colours, the embedded faces behind its fonts, and what its
 * drawing methods paint. The fixture installs it as JUCE's default, so that components and fonts
 * made in a test reach it without being told. Drawing methods are called straight on a transparent
 * image, or through a whole component, and single pixels are compared afterwards. The instance is
 * shared, so a colour changed in one test would be seen by its other holders; the fixture puts the
 * scheme back at the end.
 */
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>
#include <ovf_plugin/lookandfeel/SliderLabelCompVerticalBar.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true);
}

juce::Image paintComponent (juce::Component& component)
{
    auto image = blankImage (component.getWidth(), component.getHeight());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** The darkest pixel as the sum of its three channels. */
int darkestChannelSum (const juce::Image& image)
{
    // Starts at white, 765. A pixel left transparent reads as 0, so the result means something
    // only where the component covers its whole image.
    int darkest = 3 * 255;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            darkest = juce::jmin (darkest, c.getRed() + c.getGreen() + c.getBlue());
        }
    return darkest;
}

/** The shared look-and-feel as JUCE's default, as the processor sets it. */
class LookAndFeelOVTest : public ::testing::Test
{
protected:
    SharedLookAndFeel lookAndFeel;

    LookAndFeelOVTest() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel.get()); }
    ~LookAndFeelOVTest() override
    {
        // Undoes the setColour calls of the tests for whoever else shares the instance.
        lookAndFeel->applyColourScheme();
        // Has to come before the member is released after this body: JUCE does not own its default
        // look-and-feel and must not be left with one that is gone.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
};
} // namespace

TEST (LookAndFeelOVColours, StartUpConstantsAreTheDerivedColours)
{
    EXPECT_EQ (darkButtonText.getARGB(), 0xff20201fu);
    EXPECT_EQ (amber.getARGB(), 0xfff0c030u);
}

TEST_F (LookAndFeelOVTest, EveryReferenceSharesOneInstanceAndItsResources)
{
    SharedLookAndFeel second;
    SharedLookResources resources;
    EXPECT_EQ (&second.get(), &lookAndFeel.get());
    EXPECT_EQ (&lookAndFeel->getLookResources(), &resources.get());
}

TEST_F (LookAndFeelOVTest, ColourSchemeOverwritesRunTimeChangesAndUnknownIdsReadBlack)
{
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::red);
    lookAndFeel->applyColourScheme();
    EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (lookAndFeel->findColour (juce::TextButton::textColourOffId).getARGB(), 0xff20201fu);

    juce::Component component;
    // The component has no colour, parent or look-and-feel of its own, so the lookup ends at the
    // default one, where the id is unknown.
    EXPECT_EQ (component.findColour (0x7fff1234).getARGB(), 0xff000000u);
}

TEST_F (LookAndFeelOVTest, FrameworkAndDefaultFontsResolveToTheEmbeddedFaces)
{
    auto& resources = lookAndFeel->getLookResources();
    struct Case
    {
        juce::Font font;
        juce::Typeface* expected;
    };
    // A plain font without a name gets the semibold face, not the regular one, and a bold one gets
    // the bold face.
    const Case cases[] = {
        {LookAndFeelOV::getFrameworkFont(), resources.openSansBold.get()},
        {juce::Font (12.0f, juce::Font::bold), resources.openSansBold.get()},
        {juce::Font (12.0f), resources.openSansSemiBold.get()},
        {juce::Font ("FontAwesome", 14.0f, juce::Font::plain), resources.fontAwesome.get()},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (c.expected, nullptr);
        EXPECT_EQ (lookAndFeel->getTypefaceForFont (c.font).get(), c.expected) << c.font.toString();
        // Text drawn anywhere in the module goes through the default look-and-feel.
        EXPECT_EQ (juce::Font (c.font).getTypefacePtr().get(), c.expected) << c.font.toString();
    }

    // The test holds whether or not the machine has this family: it asks only that a foreign name
    // is not answered with either of these two faces.
    const auto other = lookAndFeel->getTypefaceForFont (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain));
    EXPECT_NE (other.get(), resources.openSansBold.get());
    EXPECT_NE (other.get(), resources.openSansSemiBold.get());
}

TEST_F (LookAndFeelOVTest, FontsOfTheFrameworkKeepTheirRequestedName)
{
    struct Case
    {
        juce::Font font;
        float height;
    };
    juce::TextButton button;
    // Button text does not grow in step with the button: a height of 10 gives 9, while 40 gives 15
    // and not 36.
    const Case cases[] = {
        {getStandardFont (1.5f), 13.5f},
        {lookAndFeel->getPopupMenuFont(), 13.5f},
        {lookAndFeel->getTextButtonFont (button, 10), 9.0f},
        {lookAndFeel->getTextButtonFont (button, 40), 15.0f},
    };
    for (const auto& c : cases)
    {
        // The font keeps the name it asked for; an embedded face comes in when the typeface is
        // looked up.
        EXPECT_EQ (c.font.getTypefaceName(), "Segoe UI");
        EXPECT_TRUE (c.font.isBold());
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
    }
}

TEST_F (LookAndFeelOVTest, ToggleButtonFaceAndTextFollowStateAndEnablement)
{
    struct Case
    {
        bool on, enabled;
        juce::uint32 face;
        int minDarkest, maxDarkest;
    };
    // The text is judged by the darkest pixel. Half-transparent black over yellow leaves about 127
    // + 127 + 0 = 254, inside 200 to 300, whereas full black text comes near 0.
    const Case cases[] = {
        {true, true, 0xffffff00, 0, 60},
        {true, false, 0xffffff00, 200, 300}, // half-transparent black on yellow
        {false, true, 0xff555555, 0, 60},
    };
    for (const auto& c : cases)
    {
        juce::ToggleButton button ("WWW");
        button.setSize (80, 24);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        const auto image = paintComponent (button);
        EXPECT_EQ (image.getPixelAt (3, 3).getARGB(), c.face);
        EXPECT_EQ (image.getPixelAt (0, 0).getARGB(),
                   (c.on ? brightGrey : juce::Colour (0xff202020)).getARGB());
        const auto darkest = darkestChannelSum (image);
        EXPECT_GE (darkest, c.minDarkest);
        EXPECT_LE (darkest, c.maxDarkest);
    }
}

TEST_F (LookAndFeelOVTest, PopupMenuStripesShowOnlyOnANonBlackBackground)
{
    for (const auto background : {juce::Colour (0xff000000), juce::Colour (0xff808080)})
    {
        lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, background);
        auto image = blankImage (30, 12);
        {
            juce::Graphics g (image);
            lookAndFeel->drawPopupMenuBackground (g, 30, 12);
        }
        EXPECT_EQ (image.getPixelAt (10, 4), background);
        // Row 3 is a stripe at 0.9 of the brightness. Black times 0.9 is still black, so on a
        // black menu it cannot be told from row 4.
        EXPECT_EQ (image.getPixelAt (10, 3), background.withMultipliedBrightness (0.9f));
        EXPECT_EQ (image.getPixelAt (10, 3) != image.getPixelAt (10, 4), background != juce::Colours::black);
    }
}

TEST_F (LookAndFeelOVTest, HorizontalSliderFillFollowsPositionAndEnablement)
{
    struct Case
    {
        float sliderPos;
        bool enabled;
        juce::Colour expected;
    };
    const Case cases[] = {
        {5.0f, true, juce::Colour (0xff555555)}, // left of x: no fill
        {100.0f, true, juce::Colour (0xffffff00)},
        {100.0f, false, juce::Colour (0xffffff00).withMultipliedBrightness (0.7f)},
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setEnabled (c.enabled);
        auto image = blankImage (120, 20);
        {
            juce::Graphics g (image);
            // The track runs from x = 10 to 110. The pixel read at 55 is inside the fill for the
            // position 100, but a position of 5 lies before the track and leaves the plain colour.
            lookAndFeel->drawLinearSliderBackground (g, 10, 0, 100, 20, c.sliderPos, 0.0f, 0.0f,
                                                     juce::Slider::LinearHorizontal, slider);
        }
        EXPECT_EQ (image.getPixelAt (55, 9), c.expected) << c.sliderPos;
    }
}

TEST_F (LookAndFeelOVTest, CornerResizerDrawsThreeDots)
{
    auto image = blankImage (16, 16);
    {
        juce::Graphics g (image);
        lookAndFeel->drawCornerResizer (g, 16, 16, true, false);
    }
    // Dots of diameter 4 whose squares start at (2, 8), (8, 8) and (8, 2).
    for (const auto centre : {juce::Point<int> (4, 10), juce::Point<int> (10, 10), juce::Point<int> (10, 4)})
        EXPECT_EQ (image.getPixelAt (centre.x, centre.y).getARGB(), 0xff808080u) << centre.toString();
    EXPECT_TRUE (image.getPixelAt (4, 4).isTransparent());
}

TEST_F (LookAndFeelOVTest, TreeBoxShowsItsVerticalBarOnlyWhenClosed)
{
    for (const bool open : {false, true})
    {
        auto image = blankImage (16, 16);
        {
            juce::Graphics g (image);
            lookAndFeel->drawTreeviewPlusMinusBox (g, {0.0f, 0.0f, 16.0f, 16.0f}, juce::Colours::white, open,
                                                   false);
        }
        // An 11-pixel box at (2, 2): its bars are 6 long, the vertical one at x = 7.
        EXPECT_EQ (image.getPixelAt (7, 5).getARGB(), open ? 0xff000000u : 0xffd3d3d3u);
        // The horizontal bar is there in both states, which makes a minus when open and a plus
        // when closed.
        EXPECT_EQ (image.getPixelAt (5, 7).getARGB(), 0xffd3d3d3u);
    }
}

TEST_F (LookAndFeelOVTest, SliderTextBoxDependsOnTheSliderStyle)
{
    struct Case
    {
        juce::Slider::SliderStyle style;
        bool verticalBar;
        float fontHeight;
        float editorAlpha;
    };
    // The vertical bar has a label class of its own, a smaller font and an outline; both bar
    // styles make the editor's background see-through, at 0.7.
    const Case cases[] = {
        {juce::Slider::LinearBarVertical, true, 10.0f, 0.7f},
        {juce::Slider::LinearBar, false, 13.0f, 0.7f},
        {juce::Slider::LinearHorizontal, false, 13.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::blue);
        // JUCE leaves the label to the caller, hence the owner here.
        std::unique_ptr<juce::Label> label (lookAndFeel->createSliderTextBox (slider));
        EXPECT_EQ (dynamic_cast<SliderLabelCompVerticalBar*> (label.get()) != nullptr, c.verticalBar);
        EXPECT_EQ (dynamic_cast<LookAndFeelOV::SliderLabelComp*> (label.get()) != nullptr, ! c.verticalBar);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), c.fontHeight);
        EXPECT_EQ (label->findColour (juce::Label::outlineColourId).getARGB(),
                   c.verticalBar ? 0xff505050u : 0x00000000u);
        // The blue set above is opaque, so an alpha below 1 comes from the look-and-feel.
        EXPECT_NEAR (label->findColour (juce::TextEditor::backgroundColourId).getFloatAlpha(), c.editorAlpha,
                     0.01f);
    }
}
