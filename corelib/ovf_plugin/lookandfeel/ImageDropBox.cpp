/*
 * Takes a single dropped image file, decodes it, stores it at the set size and draws it centred.
 */
#include "ImageDropBox.h"

namespace ovf
{

ImageDropBox::ImageDropBox()
{
    showError = [] (const juce::String& title, const juce::String& text)
    { juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, text); };
}

bool ImageDropBox::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (readOnly || files.size() != 1)
        return false;
    for (const auto* extension : {".png", ".jpg", ".gif", ".jpeg"})
        if (files[0].endsWithIgnoreCase (extension))
            return true;
    return false;
}

void ImageDropBox::filesDropped (const juce::StringArray& files, int, int)
{
    // The drop is tested again, so a direct call obeys the same rules as a drag.
    if (! isInterestedInFileDrag (files))
        return;

    const auto decoded = juce::ImageFileFormat::loadFrom (juce::File (files[0]));
    if (! decoded.isValid())
    {
        if (showError)
            showError ("Invalid Image", "Image could not be decoded");
        // The image shown before stays in place.
        return;
    }
    // Both sides are set independently, so a 200 by 100 picture becomes 64 by 64 at the default
    // size. The minimum of 1 avoids an empty image.
    image = decoded.rescaled (juce::jmax (1, imageSize.x), juce::jmax (1, imageSize.y));
    repaint();
}

void ImageDropBox::paint (juce::Graphics& g)
{
    g.drawImageWithin (image, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred);
}

} // namespace ovf
