#include <ovf_plugin/lookandfeel/ImageDropBox.h>
#include <ovf_plugin/lookandfeel/SimpleComboBox.h>
#include <ovf_plugin/lookandfeel/StatusLamps.h>

#include <support/MessagePump.h>

#include <gtest/gtest.h>

using namespace ovf;

TEST (StatusLamps, OneLampLitAndClicksReportTheirIndex)
{
    StatusLamps lamps;
    lamps.setSize (100, 60);
    lamps.setItems ({"A", "B", "C"}, {juce::Colours::red, juce::Colours::lime, juce::Colours::blue});
    ASSERT_EQ (lamps.getNumItems(), 3);
    EXPECT_EQ (lamps.getItem (2)->getBounds(), juce::Rectangle<int> (0, 40, 100, 20));

    lamps.selectIndex (1);
    for (int i = 0; i < 3; ++i)
    {
        auto* item = lamps.getItem (i);
        EXPECT_EQ (item->isLit(), i == 1);
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        {
            juce::Graphics g (image);
            item->paintEntireComponent (g, false);
        }
        const auto lamp = item->getLampColour();
        EXPECT_EQ (image.getPixelAt (10, 10), i == 1 ? lamp : lamp.withBrightness (0.1f));
    }

    int clicked = -1;
    lamps.onItemClicked = [&] (int index) { clicked = index; };
    lamps.getItem (2)->triggerClick();
    EXPECT_TRUE (ovftest::pumpMessagesUntil ([&] { return clicked == 2; }));
}

TEST (SimpleComboBox, MenuChoiceSelectsReportsAndShowsItsLabel)
{
    SimpleComboBox combo;
    const MultiSelectionControl::Option options[] = {{"Low", 1}, {"Also low", 1}, {"High", 2}};
    combo.setOptions (juce::Array<MultiSelectionControl::Option> (options, 3));
    juce::Array<juce::var> reported;
    combo.setChangeFunction ([&] (const juce::var& value) { reported.add (value); });

    EXPECT_TRUE (combo.selectByValue (1));
    EXPECT_EQ (combo.getSelectedIndex(), 0);
    EXPECT_FALSE (combo.selectByValue (7));
    EXPECT_TRUE (reported.isEmpty());

    for (const int ignored : {0, 4, -1})
        combo.handleMenuResult (ignored);
    EXPECT_TRUE (reported.isEmpty());

    combo.handleMenuResult (3);
    EXPECT_EQ (combo.getSelectedIndex(), 2);
    ASSERT_EQ (reported.size(), 1);
    EXPECT_EQ (reported[0], juce::var (2));
    EXPECT_EQ (combo.getButton().getButtonText(), "High");
}

TEST (ImageDropBox, TakesOneImageFileUnlessReadOnly)
{
    struct Case
    {
        juce::StringArray files;
        bool readOnly, interested;
    };
    const Case cases[] = {
        {{"/tmp/a.PNG"}, false, true}, {{"/tmp/a.jpeg"}, false, true},
        {{"/tmp/a.gif"}, false, true}, {{"/tmp/a.bmp"}, false, false},
        {{"/tmp/a.png"}, true, false}, {{"/tmp/a.png", "/tmp/b.png"}, false, false},
    };
    for (const auto& c : cases)
    {
        ImageDropBox box;
        box.setReadOnly (c.readOnly);
        EXPECT_EQ (box.isInterestedInFileDrag (c.files), c.interested) << c.files.joinIntoString (",");
    }
}

TEST (ImageDropBox, ADroppedImageIsRescaledAndABrokenOneReported)
{
    juce::TemporaryFile good (".png"), broken (".png");
    {
        juce::Image picture (juce::Image::ARGB, 10, 6, true);
        juce::FileOutputStream out (good.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    ASSERT_TRUE (broken.getFile().replaceWithText ("not an image"));

    ImageDropBox box;
    box.setImageSize (32, 20);
    juce::StringArray errors;
    box.showError = [&] (const juce::String& title, const juce::String& text)
    { errors.add (title + ": " + text); };

    box.filesDropped ({good.getFile().getFullPathName()}, 0, 0);
    EXPECT_EQ (box.getImage().getBounds(), juce::Rectangle<int> (32, 20));

    box.filesDropped ({broken.getFile().getFullPathName()}, 0, 0);
    EXPECT_EQ (errors, juce::StringArray ("Invalid Image: Image could not be decoded"));
    EXPECT_EQ (box.getImage().getBounds(), juce::Rectangle<int> (32, 20));
}
