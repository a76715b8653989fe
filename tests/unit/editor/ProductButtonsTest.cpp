// The 3D button and the image button, built from a definition on a real
// processor and bound to a store value.

#include "ProductWidgetFixture.h"

#include <editor/Vexamond3DButton.h>
#include <editor/VexamondImageButton.h>

using ovftest::clickButton;
using ovftest::hasPixel;
using ovftest::ProductWidgetFixture;

using ovftest::paintIntoImage;

namespace
{
// Defines buttons that share one "mode" value and one "enabled" value, so a test can act on the
// store or on a button and look at the other side.
class ProductButtonsTest : public ProductWidgetFixture
{
protected:
    // A ValueTree is a handle to shared data, so setting a property on the returned copy changes
    // the store itself.
    juce::ValueTree values() { return storeNode ("buttons"); }

    // Returns the definition before anything is built from it, so a test can add attributes such
    // as the text or the image name first.
    ovf::UiDefinition& defineButton (const juce::String& name, const juce::String& type,
                                     juce::var groupValue = {})
    {
        auto& node = define (name, type, 43, 27);
        node.bindAttribute ("value", "/current/buttons[mode]", 0);
        node.bindAttribute ("enable", "/current/buttons[enabled]", true);
        values().setProperty ("enabled", true, nullptr);
        // Void means no group value and gives a plain toggle. A group value of 0 would still be
        // set, since the check is for void and not for zero.
        if (! groupValue.isVoid())
            node.setAttribute ("button_group_value", groupValue);
        return node;
    }
};
} // namespace

TEST_F (ProductButtonsTest, ButtonsOnOneValueWithGroupValuesActAsRadioGroup)
{
    for (auto type : {"XciVexamond3DButton", "VexamondImageButton"})
    {
        SCOPED_TRACE (type);
        values().setProperty ("mode", 0, nullptr);
        juce::Button* buttons[3];

        for (int i = 0; i < 3; ++i)
        {
            // Group values run from 1 to 3 while the array starts at 0, so buttons[1] stands for
            // 2. The type is part of the name, which keeps the two rounds' definitions apart.
            auto& node = defineButton (juce::String (type) + juce::String (i), type, i + 1);
            buttons[i] =
                dynamic_cast<juce::Button*> (build<ovf::XmlComponentInterface> (node)->getComponent());
            ASSERT_NE (buttons[i], nullptr);
        }

        clickButton (*buttons[1]);
        EXPECT_EQ ((double) values().getProperty ("mode"), 2.0);
        // The value was stored as an integer before; a click writes a double.
        EXPECT_TRUE (values().getProperty ("mode").isDouble());
        EXPECT_FALSE (buttons[0]->getToggleState());
        EXPECT_TRUE (buttons[1]->getToggleState());
        EXPECT_FALSE (buttons[2]->getToggleState());

        // Writing the store without a click must move the light as well: a button is lit because
        // the value equals its group value, not because it was clicked last.
        values().setProperty ("mode", 3, nullptr);
        EXPECT_FALSE (buttons[1]->getToggleState());
        EXPECT_TRUE (buttons[2]->getToggleState());

        // Button 3 is lit now, so this click turns it off. It writes 0, which none of the group
        // values equals, and the whole group goes dark.
        clickButton (*buttons[2]);
        EXPECT_EQ ((double) values().getProperty ("mode"), 0.0) << "switching the lit one off writes 0";
        for (auto* button : buttons)
            EXPECT_FALSE (button->getToggleState());
    }
}

TEST_F (ProductButtonsTest, PlainToggleWritesOneAndLightsForAnyNonZeroValue)
{
    auto* button = build<XciVexamond3DButton> (defineButton ("plain", "XciVexamond3DButton"));
    EXPECT_FALSE (button->getToggleBinding().hasGroupValue);

    clickButton (*button);
    EXPECT_EQ ((double) values().getProperty ("mode"), 1.0);

    // Integers and doubles, positive and negative, are tried. The expected state changes from one
    // case to the next, so a button that stopped following the value would be caught.
    for (auto [stored, lit] : {std::pair<juce::var, bool> {7, true}, {0, false}, {-2.5, true}, {0.0, false}})
    {
        values().setProperty ("mode", stored, nullptr);
        EXPECT_EQ (button->getToggleState(), lit) << stored.toString();
    }
}

TEST_F (ProductButtonsTest, EnableOnlyDimsTheButton)
{
    auto* button = build<XciVexamond3DButton> (defineButton ("dim", "XciVexamond3DButton"));
    values().setProperty ("enabled", false, nullptr);
    // JUCE keeps a component's alpha in eight bits, so 0.5 does not come back exactly; hence the
    // tolerance.
    EXPECT_NEAR (button->getAlpha(), 0.5f, 0.01f);
    clickButton (*button);
    EXPECT_EQ ((double) values().getProperty ("mode"), 1.0) << "still clickable";

    values().setProperty ("enabled", true, nullptr);
    EXPECT_NEAR (button->getAlpha(), 1.0f, 0.01f);
}

TEST_F (ProductButtonsTest, ThreeDButtonTextAndColourAttributes)
{
    struct Case
    {
        const char* name;
        juce::var buttonText, colour;
        const char* expectedText;
        juce::uint32 expectedColour;
    };
    // An empty text falls back to the component's name. A missing colour and one with zero alpha,
    // 0x00ff0000, both give the default, while opaque red is kept. The casts to int64 are there
    // because juce::var has no constructor for unsigned integers.
    const Case cases[] = {
        {"warm", "Warm", juce::var(), "Warm", 0xff4682b4},
        {"Named", "", (juce::int64) 0x00ff0000, "Named", 0xff4682b4},
        {"red", "Red", (juce::int64) 0xffff0000, "Red", 0xffff0000},
    };

    for (auto& c : cases)
    {
        auto& node = defineButton (c.name, "XciVexamond3DButton");
        node.setAttribute ("button_text", c.buttonText);
        // A void colour leaves the attribute out altogether, which is a different case from
        // setting it to an empty value.
        if (! c.colour.isVoid())
            node.setAttribute ("colour", c.colour);
        auto* button = build<XciVexamond3DButton> (node);

        EXPECT_EQ (button->getButtonText(), c.expectedText) << c.name;
        EXPECT_EQ (button->getColour().getARGB(), c.expectedColour) << c.name;
    }
}

TEST_F (ProductButtonsTest, ThreeDButtonDrawsFaceTextAndShadow)
{
    auto& node = defineButton ("face", "XciVexamond3DButton");
    node.setAttribute ("button_text", "warm");
    auto* button = build<XciVexamond3DButton> (node);
    button->setSize (60, 30);
    // The face leaves 10 pixels free at the right and at the bottom: 40 by 20 gives 30 by 10, and
    // the 60 by 30 button here gets a face of 50 by 20.
    EXPECT_EQ (Vexamond3DButton::getFaceArea (40, 20), juce::Rectangle<int> (0, 0, 30, 10));

    const auto off = paintIntoImage (*button);
    EXPECT_EQ (off.getPixelAt (25, 3).getARGB(), 0xffd3d3d3u) << "light grey when off";
    EXPECT_EQ (off.getPixelAt (0, 0).getARGB(), 0xff181206u) << "outline";
    // Text and outline have the same colour, so the search area stays 2 pixels inside the 50 by 20
    // face to keep the outline from counting as text.
    EXPECT_TRUE (hasPixel (off, {2, 2, 46, 16}, 0xff181206u)) << "the text";
    // The point (55, 25) is outside the face but inside the button, where nothing but the shadow
    // can show.
    EXPECT_GT (off.getPixelAt (55, 25).getAlpha(), 0) << "the shadow in the margin";
    EXPECT_EQ (button->getShadowImage().getBounds(), juce::Rectangle<int> (0, 0, 60, 30));

    values().setProperty ("mode", 1, nullptr);
    EXPECT_EQ (paintIntoImage (*button).getPixelAt (25, 3).getARGB(), 0xff4682b4u) << "its colour when on";

    // Resized: the shadow follows the new size.
    button->setSize (8, 8);
    // With 8 - 10 below zero there is no room for a face, so the image must stay fully
    // transparent.
    const auto tiny = paintIntoImage (*button);
    EXPECT_EQ (button->getShadowImage().getBounds(), juce::Rectangle<int> (0, 0, 8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ (tiny.getPixelAt (x, y).getAlpha(), 0) << "no face, an empty shadow";
}

TEST_F (ProductButtonsTest, ImageButtonShowsTheHalfOfItsState)
{
    auto& node = defineButton ("lfo", "VexamondImageButton");
    node.setAttribute ("image_name", "btn_LFO_png");
    auto* button = build<VexamondImageButton> (node);

    ASSERT_EQ (button->getImages().size(), 2);
    for (auto& half : button->getImages())
        EXPECT_EQ (half.getBounds(), juce::Rectangle<int> (0, 0, 127, 29));

    // At the size of one half the image is drawn unscaled, so a pixel of the button can be
    // compared with the same pixel of the half.
    button->setSize (127, 29);
    const auto expectedHalf = [&] (int index)
    { return button->getImages()[index].getPixelAt (60, 14).getARGB(); };
    // Without a difference at this pixel, the two checks below could not tell the states apart.
    EXPECT_NE (expectedHalf (0), expectedHalf (1)) << "the halves differ";

    const auto offColour = expectedHalf (0), onColour = expectedHalf (1);
    EXPECT_EQ (paintIntoImage (*button).getPixelAt (60, 14).getARGB(), offColour);
    values().setProperty ("mode", 1, nullptr);
    EXPECT_EQ (paintIntoImage (*button).getPixelAt (60, 14).getARGB(), onColour);

    // An unknown name: two empty images and nothing drawn.
    node.setAttribute ("image_name", "no_such_png");
    // The attribute is changed on a button already built and takes effect without a rebuild. The
    // array keeps two entries, so choosing one by state still works.
    ASSERT_EQ (button->getImages().size(), 2);
    EXPECT_FALSE (button->getImages()[0].isValid());
    EXPECT_FALSE (button->getImages()[1].isValid());
    const auto blank = paintIntoImage (*button);
    for (int y = 0; y < blank.getHeight(); ++y)
        for (int x = 0; x < blank.getWidth(); ++x)
            ASSERT_EQ (blank.getPixelAt (x, y).getAlpha(), 0) << "nothing drawn";
}
