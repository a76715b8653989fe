/*
 * Loads an embedded picture by name and paints it at a set opacity, either at its own size or
 * fitted into the component. New pictures and size changes both pass through updateFit, which
 * leaves a flag that paint later reads. Alignment only matters while the picture is drawn
 * unscaled.
 */
#include "XciImage.h"

#include "../XciFactoryMap.h"
#include "ImageLoading.h"

#include <ovf_core/utils/ErrorReporting.h>

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XciImage> registration ("image");
}

XciImage::XciImage (const ObjConfig& buildContext) : ::ovf::XmlComponentInterface (buildContext) {}

XciImage::~XciImage() = default;

void XciImage::configure()
{
    auto& definition = getDefinition();
    const auto name = definition.getAttribute ("image_name").toString();
    int size = 0;

    if (const auto* data = findNamedResource (name, size))
    {
        juce::Image decoded;
        loadImageFromMemory (decoded, data, (size_t) size);
        setImage (decoded);
    }
    else
    {
        reportSystemError (errorLevelError, "corelib\\ovf_plugin\\xci\\widgets\\images", 155,
                           "Image not found " + name);
    }

    const auto alpha = definition.getAttribute ("alpha");
    // An absent alpha gives 1, while an explicit 0 is kept and makes the image fully transparent.
    opacity = alpha.isVoid() ? 1.0f : (float) (double) alpha;

    const auto align = definition.getAttribute ("align").toString();
    alignment = align == "right" ? alignRight : align == "centre" ? alignCentre : alignLeft;

    repaint();
}

void XciImage::setImage (const juce::Image& newImage)
{
    image = newImage;
    // A new image at an unchanged size must not keep the old image's scaling.
    updateFit();
    repaint();
}

void XciImage::resized()
{
    updateFit();
}

void XciImage::updateFit()
{
    const int w = getWidth();
    const int h = getHeight();

    // The fit flag keeps its earlier value here, and the validity test also keeps a zero divisor
    // out of the divisions below.
    if (w == 0 || h == 0 || ! image.isValid())
        return;

    // Integer division gives 1 from the image's own size up to one pixel below twice it. For a 100
    // x 50 image, 150 x 99 stays unscaled (1 and 1), while 200 x 99 (2 and 1) and 99 x 50 (0 and
    // 1) are fitted.
    fit = ! (w / image.getWidth() == 1 && h / image.getHeight() == 1);
}

void XciImage::paint (juce::Graphics& g)
{
    g.setOpacity (opacity);

    if (! image.isValid())
        return;

    const int w = getWidth();
    const int h = getHeight();

    if (fit)
    {
        g.drawImageWithin (image, 0, 0, w, h, juce::RectanglePlacement::centred);
        return;
    }

    switch (alignment)
    {
        case alignRight:
            g.drawImageAt (image, w - image.getWidth(), 0);
            break;
        case alignCentre:
            g.drawImageAt (image, (w - image.getWidth()) / 2, (h - image.getHeight()) / 2);
            break;
        default:
            g.drawImageAt (image, 0, 0);
            break;
    }
}

} // namespace ovf
} // namespace ovf
