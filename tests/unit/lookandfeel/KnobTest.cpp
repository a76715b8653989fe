/*
 * Checks the text that SliderBase shows and reads, the caption it lights, and the picture a Knob
 * paints. The text tests are tables: each case sets up a new slider through TextMode::applyTo,
 * then turns a value into text, text into a value, or a value into text and back. The painting
 * tests draw a knob into a transparent image with no window and probe single pixels whose places
 * are worked out from the knob's geometry. The last one repaints at growing sizes and counts the
 * shadow images the knob's look-and-feel keeps.
 */
#include <ovf_plugin/lookandfeel/Knob.h>
#include <ovf_plugin/lookandfeel/KnobLaf.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
/** A slider's text settings, as the slider widget sets them. */
struct TextMode
{
    // db() and note() below fill these fields by position, so a change of order here would
    // silently switch on another mode.
    bool db = false, percent = false, zeroOff = false, note = false;
    const char* units = "";
    int decimals = 1;
    double start = 0.0, end = 1000.0;

    void applyTo (SliderBase& slider) const
    {
        slider.dbMode = db;
        slider.percentMode = percent;
        slider.showZeroAsOff = zeroOff;
        slider.noteMode = note;
        slider.units = units;
        slider.decimalPlaces = decimals;
        slider.setRange (start, end);
    }
};

TextMode plain()
{
    return {};
}
TextMode db()
{
    return {true};
}
TextMode percent (double start, double end, bool zeroOff = false)
{
    TextMode m;
    m.percent = true;
    m.zeroOff = zeroOff;
    m.start = start;
    m.end = end;
    return m;
}
TextMode note()
{
    return {false, false, false, true};
}
TextMode withUnits (const char* units, int decimals, bool zeroOff = false)
{
    TextMode m;
    m.units = units;
    m.decimals = decimals;
    m.zeroOff = zeroOff;
    // The range reaches below zero here so that negative values can be tested; the default range
    // starts at 0.
    m.start = -1000.0;
    return m;
}

juce::Colour pixelAt (const juce::Image& image, float x, float y)
{
    return image.getPixelAt (juce::roundToInt (x), juce::roundToInt (y));
}
} // namespace

TEST (SliderBaseText, ValuesReadAsTheUserSeesThem)
{
    struct Case
    {
        TextMode mode;
        double value;
        const char* text;
    };

    // In percent mode the text is the share of the range, so 0 in -1 to 1 reads 50%, and OFF
    // stands at the start of the range, here -1, not at 0. In dB mode 0.5 gives 20 * log10 (0.5) =
    // -6.02. A frequency that is no note, such as 445, is shown as a number. Without decimals -2.7
    // becomes -2, as if a half were added and the fraction cut off. 1.005 has no exact binary form
    // and is stored just below that, hence 1.00.
    const Case cases[] = {
        {withUnits ("", 1, true), 0.0, "OFF"},
        {percent (0.0, 1.0, true), 0.0, "OFF"},
        {percent (-1.0, 1.0, true), -1.0, "OFF"},
        {percent (-1.0, 1.0, true), 0.0, "50%"},
        {percent (0.0, 10.0), 2.345, "23%"},
        {db(), 1.0, "0.0db"},
        {db(), 0.5, "-6.0db"},
        {db(), 0.0, "-inf"},
        {note(), 440.0, "A4"},
        {note(), 261.6256, "C4"},
        {note(), 445.0, "445.0"},
        {note(), 5.0, "5.0"}, // below the lowest note
        {note(), -3.0, "-3.0"},
        {withUnits ("Hz", 0), 2.5, "3Hz"},
        {withUnits ("", 0), -2.5, "-2"},
        {withUnits ("", 0), -2.7, "-2"},
        {withUnits (" ms", 2), 1.005, "1.00 ms"},
        {withUnits ("dB", 1), -12.25, "-12.2dB"},
        {plain(), 0.0, "0.0"},
    };

    for (auto& c : cases)
    {
        SliderBase slider;
        c.mode.applyTo (slider);
        EXPECT_EQ (slider.getTextFromValue (c.value), juce::String (c.text)) << c.text;
    }
}

TEST (SliderBaseText, TypedTextBecomesValues)
{
    struct Case
    {
        TextMode mode;
        double current;
        const char* text;
        double value;
    };

    // Percent is turned back into a place in the range: 25 in -1 to 1 gives -1 + 0.25 * 2 = -0.5.
    // Typed dB become a gain, 10 ^ (-6 / 20) = 0.50119, with or without the unit. Empty text gives
    // 0, although the current value is 3.
    const Case cases[] = {
        {percent (-1.0, 1.0), 0.0, "25", -0.5},
        {percent (-1.0, 1.0), 0.0, "75%", 0.5},
        {db(), 1.0, "-inf", 0.0},
        {db(), 1.0, "-6", 0.50118723},
        {db(), 1.0, "6db", 1.99526231},
        {note(), 100.0, "a4", 440.0},
        {note(), 100.0, "A4", 440.0},
        {note(), 100.0, "C", 65.406391}, // the octave of the current value (C2 for 100 Hz) stays
        {note(), 300.0, "bogus", 300.0}, // not a note: the value stays
        {note(), 100.0, "250", 250.0},
        {withUnits ("Hz", 1), 0.0, "12.5Hz", 12.5},
        {plain(), 3.0, "", 0.0},
    };

    for (auto& c : cases)
    {
        SliderBase slider;
        c.mode.applyTo (slider);
        // Set before the text is read, because a bare note letter and an unknown word both depend
        // on the current value.
        slider.setValue (c.current, juce::dontSendNotification);
        EXPECT_NEAR (slider.getValueFromText (c.text), c.value, 1e-5) << c.text;
    }
}

TEST (SliderBaseText, ShownTextReadsBackAsTheSameValue)
{
    struct Case
    {
        TextMode mode;
        double value;
        double tolerance;
    };

    // These values survive the rounding for display: 0.501187 is -6.0 dB, while 0.5 would show the
    // same text and read back as 0.501187.
    const Case cases[] = {
        {db(), 0.50118723362727, 1e-9}, {db(), 0.0, 0.0},       {percent (-1.0, 1.0), 0.5, 1e-9},
        {note(), 440.0, 1e-9},          {note(), 1000.0, 1e-9}, {withUnits ("Hz", 2), 123.45, 1e-9},
    };

    for (auto& c : cases)
    {
        SliderBase slider;
        c.mode.applyTo (slider);
        const auto text = slider.getTextFromValue (c.value);
        EXPECT_NEAR (slider.getValueFromText (text), c.value, c.tolerance) << text;
    }
}

TEST (SliderBase, LightsItsCaptionWhileTheMouseIsOver)
{
    SliderBase slider;
    juce::Label caption;
    slider.attachedLabel = &caption;

    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto time = juce::Time::getCurrentTime();
    const juce::MouseEvent event (mouse, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, time, {},
                                  time, 1, false);

    slider.mouseEnter (event);
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), brightGrey);
    slider.mouseExit (event);
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), standardGrey);
}

TEST (KnobPainting, DrawsTheValueArcAndTheScale)
{
    Knob knob;
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setRange (0.0, 1.0);
    knob.setValue (1.0, juce::dontSendNotification);
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    knob.setBounds (0, 0, 62, 62);

    juce::Image image (juce::Image::ARGB, 62, 62, true);
    {
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }

    // With the full value the ring at the top of the knob is lit; the lower
    // gap between the travel's ends stays clear of the arc.
    const float size = 60.0f, unit = size / 30.0f;
    // Size 60 gives unit 2, so the centre is 32, the arc radius 30 - 4.8 = 25.2 and the middle of
    // the ring 25.2 * 0.94 = 23.69; the pixels probed on the ring are at y = 8 and y = 56.
    const float centre = 1.0f + 1.0f + size * 0.5f;
    const float arcRadius = size * 0.5f - 2.4f * unit;
    const float ringMiddle = arcRadius * (1.0f - 0.06f);

    const auto top = pixelAt (image, centre, centre - ringMiddle);
    EXPECT_GT (top.getRed(), 200);
    EXPECT_LT (top.getGreen(), 60);

    const auto bottom = pixelAt (image, centre, centre + ringMiddle);
    EXPECT_LT (bottom.getRed(), 120);

    // The body is drawn in its dark colour with the cap on it.
    const auto body = pixelAt (image, centre, centre);
    EXPECT_EQ (body.getAlpha(), 255);
    EXPECT_LT (body.getBrightness(), 0.6f);
}

TEST (KnobPainting, DisabledKnobDrawsAGreyArc)
{
    juce::Component parent;
    Knob knob;
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    parent.addAndMakeVisible (knob);
    knob.setRange (0.0, 1.0);
    knob.setValue (1.0, juce::dontSendNotification);
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    knob.setBounds (0, 0, 62, 62);
    // Only the parent is disabled here; a JUCE component counts as disabled when a parent is.
    parent.setEnabled (false);

    juce::Image image (juce::Image::ARGB, 62, 62, true);
    {
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }

    const float size = 60.0f, unit = size / 30.0f, centre = 32.0f;
    const float ringMiddle = (size * 0.5f - 2.4f * unit) * 0.94f;
    const auto top = pixelAt (image, centre, centre - ringMiddle);
    EXPECT_EQ (top, juce::Colour (0xff202020));
}

TEST (KnobPainting, KeepsAtMostFortyShadowImagesDroppingTheOldestFive)
{
    Knob knob;
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.style.capStyle = false;
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (image);

    for (int i = 0; i < 41; ++i)
    {
        knob.setBounds (0, 0, 40 + i, 40 + i);
        knob.paintEntireComponent (g, false);
        // The 41 sizes from 40 to 80 each need an image. The first 40 are kept; the last pass
        // removes five and adds its own, 40 - 5 + 1 = 36.
        EXPECT_EQ (knob.getKnobLaf().getNumShadowImages(), i < 40 ? i + 1 : 36) << i;
    }

    // A size seen before does not make another image.
    knob.setBounds (0, 0, 80, 80);
    knob.paintEntireComponent (g, false);
    EXPECT_EQ (knob.getKnobLaf().getNumShadowImages(), 36);
}
