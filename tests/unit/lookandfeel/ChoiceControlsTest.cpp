/*
 * Checks controls that pick one item from several, and a box that accepts a dropped image. Choices
 * are made by calling the menu handler with a result number, so no menu has to open; callbacks
 * collect what is reported. The recurring rule is that a user's choice is reported, while setting
 * a value from code only changes what is shown. The groove presets are also checked as data, and
 * the image box is given real files on disk.
 */
#include <ovf_plugin/lookandfeel/GrooveSelector.h>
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
    // Three items share the height of 60, so each is 20 high and the third starts at 40.
    EXPECT_EQ (lamps.getItem (2)->getBounds(), juce::Rectangle<int> (0, 40, 100, 20));

    lamps.selectIndex (1);
    for (int i = 0; i < 3; ++i)
    {
        auto* item = lamps.getItem (i);
        EXPECT_EQ (item->isLit(), i == 1);
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        {
            // The inner scope ends the Graphics object before the pixels are read.
            juce::Graphics g (image);
            item->paintEntireComponent (g, false);
        }
        const auto lamp = item->getLampColour();
        // An unlit lamp keeps its colour at a brightness of 0.1 instead of vanishing.
        EXPECT_EQ (image.getPixelAt (10, 10), i == 1 ? lamp : lamp.withBrightness (0.1f));
    }

    int clicked = -1;
    lamps.onItemClicked = [&] (int index) { clicked = index; };
    // triggerClick delivers the click through the message queue, so the callback runs only once
    // messages are pumped.
    lamps.getItem (2)->triggerClick();
    EXPECT_TRUE (ovftest::pumpMessagesUntil ([&] { return clicked == 2; }));
}

TEST (SimpleComboBox, MenuChoiceSelectsReportsAndShowsItsLabel)
{
    SimpleComboBox combo;
    // Two options share the value 1 on purpose: selecting by value must take the first of them.
    const MultiSelectionControl::Option options[] = {{"Low", 1}, {"Also low", 1}, {"High", 2}};
    combo.setOptions (juce::Array<MultiSelectionControl::Option> (options, 3));
    juce::Array<juce::var> reported;
    combo.setChangeFunction ([&] (const juce::var& value) { reported.add (value); });

    // The return value tells whether the value was found. Neither the hit nor the miss calls the
    // change function.
    EXPECT_TRUE (combo.selectByValue (1));
    EXPECT_EQ (combo.getSelectedIndex(), 0);
    EXPECT_FALSE (combo.selectByValue (7));
    EXPECT_TRUE (reported.isEmpty());

    // Menu results are the option index plus one. 0 means nothing was chosen, and 4 and -1 match
    // none of the three options.
    for (const int ignored : {0, 4, -1})
        combo.handleMenuResult (ignored);
    EXPECT_TRUE (reported.isEmpty());

    // Result 3 is index 2, whose value is 2. Result, index and value are checked apart, so mixing
    // up the result with either of the others would show.
    combo.handleMenuResult (3);
    EXPECT_EQ (combo.getSelectedIndex(), 2);
    ASSERT_EQ (reported.size(), 1);
    EXPECT_EQ (reported[0], juce::var (2));
    EXPECT_EQ (combo.getButton().getButtonText(), "High");
}

TEST (GrooveSelector, PresetsFillOneBarAndIndicesOutsideTheListGiveStraightSixteenths)
{
    const auto& presets = GrooveSelector::getPresets();
    juce::StringArray labels;

    for (const auto& groove : presets)
    {
        labels.add (groove.label);
        // Steps times step length must come to 4 for a full bar, as in 16 steps of 0.25.
        EXPECT_NEAR (groove.steps * groove.stepLength, 4.0f, 1.0e-5f) << groove.name;
        EXPECT_GE (groove.swing, GrooveSelector::minimumSwing) << groove.name;
        EXPECT_LE (groove.swing, GrooveSelector::maximumSwing) << groove.name;
    }

    // The order matters as well as the labels, because menu results and getPreset address the
    // presets by position.
    EXPECT_EQ (labels.joinIntoString (" "), "1/8 1/8 SW 1/16 1/16 SW 1/8T 1/16T");

    // Tries one below the first index, one past the last and one far beyond.
    for (const int index : {-1, (int) presets.size(), 1000})
    {
        const auto fallback = GrooveSelector::getPreset (index);
        EXPECT_EQ (fallback.label, "1/16");
        EXPECT_EQ (fallback.steps, 16);
        EXPECT_EQ (fallback.swing, 0.5f);
        EXPECT_EQ (fallback.stepLength, 0.25f);
        EXPECT_EQ (fallback.noteLength, 0.25f);
    }
}

TEST (GrooveSelector, MenuChoiceAndSliderReportTheGrooveAndShowIt)
{
    GrooveSelector selector;
    selector.setSize (200, 20);
    juce::Array<Groove> reported;
    selector.setChangeFunction ([&] (const Groove& groove) { reported.add (groove); });

    EXPECT_EQ (selector.getMenuButton().getButtonText(), "1/16");
    EXPECT_DOUBLE_EQ (selector.getSwingSlider().getValue(), 0.5);

    selector.handleMenuResult (0); // dismissed
    EXPECT_TRUE (reported.isEmpty());

    // Result 2 is preset index 1, the swung eighths. The button shows the short label, and the
    // slider moves to the preset's swing of two thirds.
    selector.handleMenuResult (2);
    ASSERT_EQ (reported.size(), 1);
    EXPECT_TRUE (reported[0] == GrooveSelector::getPreset (1));
    EXPECT_EQ (selector.getMenuButton().getButtonText(), "1/8 SW");
    EXPECT_NEAR (selector.getSwingSlider().getValue(), 2.0 / 3.0, 1.0e-6);

    // The menu ticks the groove shown.
    juce::StringArray ticked;
    // The menu lists the long name under the same one-based number, so the ticked entry is 2
    // although the preset index is 1.
    const auto menu = selector.createMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isTicked)
            ticked.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
    EXPECT_EQ (ticked, juce::StringArray ("2:Swung 1/8"));

    // The slider changes the chosen groove's swing only.
    selector.getSwingSlider().setValue (0.6, juce::sendNotificationSync);
    ASSERT_EQ (reported.size(), 2);
    EXPECT_FLOAT_EQ (reported[1].swing, 0.6f);
    EXPECT_EQ (reported[1].steps, 8);

    // Showing a groove reports nothing.
    selector.setGroove (GrooveSelector::getPreset (4));
    EXPECT_EQ (selector.getMenuButton().getButtonText(), "1/8T");
    EXPECT_EQ (reported.size(), 2);

    // Unlike the dismissal with 0, an unknown result still counts as a choice: it falls back to
    // straight sixteenths and is reported.
    selector.handleMenuResult (99);
    ASSERT_EQ (reported.size(), 3);
    EXPECT_EQ (reported[2].label, "1/16");
}

TEST (ImageDropBox, TakesOneImageFileUnlessReadOnly)
{
    struct Case
    {
        juce::StringArray files;
        bool readOnly, interested;
    };
    // The extension is matched without regard to case. A bmp file, a second file or the read-only
    // flag each lead to a refusal.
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
    // TemporaryFile deletes its file when it goes out of scope, so both last as long as the test.
    juce::TemporaryFile good (".png"), broken (".png");
    {
        juce::Image picture (juce::Image::ARGB, 10, 6, true);
        // The stream is closed at the end of this block, which flushes the picture to disk before
        // the box reads it.
        juce::FileOutputStream out (good.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    // The name ends in .png but the content is text, so the failure comes from decoding and not
    // from the extension.
    ASSERT_TRUE (broken.getFile().replaceWithText ("not an image"));

    ImageDropBox box;
    box.setImageSize (32, 20);
    juce::StringArray errors;
    // Collects title and text in a list, so the exact message can be compared.
    box.showError = [&] (const juce::String& title, const juce::String& text)
    { errors.add (title + ": " + text); };

    box.filesDropped ({good.getFile().getFullPathName()}, 0, 0);
    // The 10 by 6 picture is stretched to the set size, without keeping its proportions.
    EXPECT_EQ (box.getImage().getBounds(), juce::Rectangle<int> (32, 20));

    box.filesDropped ({broken.getFile().getFullPathName()}, 0, 0);
    EXPECT_EQ (errors, juce::StringArray ("Invalid Image: Image could not be decoded"));
    // A failed drop leaves the box with an image of the set size.
    EXPECT_EQ (box.getImage().getBounds(), juce::Rectangle<int> (32, 20));
}
