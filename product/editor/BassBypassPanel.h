#pragma once

#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/lookandfeel/SliderBase.h>
#include <ovf_plugin/xci/PluginParameterKnob.h>
#include <ovf_plugin/xci/XmlComponentInterface.h>

#include <memory>

/** "BassBypassPanel": the caption of a bass-bypass section and its trim
    control, bound to the attribute "bypass_gain". */
class BassBypassPanel : public juce::Component, public ovf::XmlComponentInterface
{
public:
    /** The trim: a rotary control that shows its gain in decibels as text. */
    class GainSlider : public ovf::SliderBase
    {
    public:
        GainSlider();

        /** The gain as text: 20 log10 of the value with one decimal and "dB",
            -100 at most quiet (also for 0 and below). */
        static juce::String gainText (double value);

        void paint (juce::Graphics& g) override;

    private:
        SharedEmbeddedFonts fonts;
    };

    using TrimControl = ovf::PluginParameterKnob<GainSlider>;

    explicit BassBypassPanel (const ovf::ObjConfig& config);
    ~BassBypassPanel() override;

    juce::Component* getComponent() override { return this; }

    /** Makes the trim control and its caption anew; the caption goes with the
        control it follows, so an earlier pair goes together. */
    void configure() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    TrimControl* getTrim() const noexcept { return trim.get(); }

    /** The caption that follows the trim control; null before configure. */
    juce::Component* getTrimCaption() const;

private:
    SharedEmbeddedFonts fonts;
    std::unique_ptr<TrimControl> trim;
};
