#pragma once

#include "ProductFonts.h"
#include "StoreBoundControls.h"

#include <ovf_plugin/xci/XmlComponentInterface.h>

#include <memory>

/** "BassBypassPanel": the caption of a bass-bypass section and its trim
    control, bound to the attribute "bypass_gain". */
class BassBypassPanel : public juce::Component, public ovf::XmlComponentInterface
{
public:
    /** The trim: a rotary control that shows its gain in decibels as text. */
    class GainSlider : public juce::Slider
    {
    public:
        GainSlider();

        /** The gain as text: 20 log10 of the value with one decimal and "dB",
            -100 at most quiet (also for 0 and below). */
        static juce::String gainText (double value);

        void paint (juce::Graphics& g) override;

    private:
        ProductFonts fonts;
    };

    using TrimControl = StoreBoundKnob<GainSlider>;

    explicit BassBypassPanel (const ovf::ObjConfig& config);
    ~BassBypassPanel() override;

    juce::Component* getComponent() override { return this; }

    /** Makes the trim control anew, replacing an earlier one with its caption. */
    void configure() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    TrimControl* getTrim() const noexcept { return trim.get(); }
    juce::Component* getTrimCaption() const noexcept { return trimCaption.get(); }

private:
    ProductFonts fonts;
    std::unique_ptr<juce::Component> trimCaption;
    std::unique_ptr<TrimControl> trim;
};
