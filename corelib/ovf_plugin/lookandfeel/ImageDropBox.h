#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ovf
{

/** Shows an image and, unless read-only, takes a new one dropped from the
    file manager, rescaled to the box's image size. */
class ImageDropBox : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    ImageDropBox();

    void setReadOnly (bool shouldBeReadOnly) noexcept { readOnly = shouldBeReadOnly; }
    void setImageSize (int width, int height) noexcept { imageSize = {width, height}; }
    const juce::Image& getImage() const noexcept { return image; }

    /** Shows a failure to the user; tests replace it. By default an
        asynchronous message box. */
    std::function<void (const juce::String& title, const juce::String& text)> showError;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image image;
    juce::Point<int> imageSize {64, 64};
    bool readOnly = false;
};

} // namespace ovf
