#pragma once

#include "../XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** One of the embedded images, by name, with an opacity and an alignment.
    Drawn unscaled while the component is at least as large as the image and
    less than twice as large; fitted into the component otherwise. */
class XciImage : public ::ovf::XmlComponentInterface, public juce::Component
{
public:
    enum Alignment
    {
        alignLeft = 0,
        alignRight = 1,
        alignCentre = 2
    };

    explicit XciImage (const ObjConfig& config);
    ~XciImage() override;

    juce::Component* getComponent() override { return this; }

    /** "image_name": the embedded image (reported when missing, the image then
        stays); "alpha": the opacity, 1 when absent; "align": "right", "centre"
        or else left. */
    void configure() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }
    float getOpacity() const noexcept { return opacity; }
    int getAlignment() const noexcept { return alignment; }
    bool isFitted() const noexcept { return fit; }

private:
    void updateFit();

    float opacity = 1.0f;
    int alignment = alignLeft;
    juce::Image image;
    bool fit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciImage)
};

} // namespace ovf
} // namespace ovf
