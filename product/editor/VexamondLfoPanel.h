#pragma once

#include "LfoShapeButton.h"
#include "TempoSyncSlider.h"
#include "Vexamond3DButton.h"
#include "VexamondKnob.h"
#include "VexamondModMatrix.h"
#include <resources/EmbeddedFonts.h>

#include <ovf_dsp/modulators/LfoWavetables.h>
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>
#include <ovf_plugin/xci/PluginParameterButton.h>
#include <ovf_plugin/xci/PluginParameterKnob.h>

#include <functional>
#include <memory>
#include <vector>

/** The widget of type "VexamondLfoPanel": the LFO's shape, free or
    tempo-synchronised rate, phase, modulation amount and destination, with a
    bar that follows the LFO's output as the engine reports it. */
class VexamondLfoPanel : public ovf::XmlComponentInterface,
                         public juce::Component,
                         public juce::Button::Listener
{
public:
    /** A bar from the centre: right for positive outputs, left for negative. */
    class LfoPositionIndicator : public juce::Component
    {
    public:
        LfoPositionIndicator() { setOpaque (true); }

        void setPosition (float newPosition);
        float getPosition() const noexcept { return position; }

        void paint (juce::Graphics& g) override;

    private:
        float position = 0.0f;
    };

    /** The phase as a percentage, drawn as text and dragged like a knob. */
    class PhaseAdjuster : public ovf::SliderBase
    {
    public:
        PhaseAdjuster();

        static juce::String phaseText (double value);
        void paint (juce::Graphics& g) override;

    private:
        SharedEmbeddedFonts fonts;
    };

    using Knob = ovf::PluginParameterKnob<VexamondKnob>;
    using SyncRateKnob = ovf::PluginParameterKnob<TempoSyncSlider>;
    using PhaseKnob = ovf::PluginParameterKnob<PhaseAdjuster>;
    using Toggle = ovf::PluginParameterButton<Vexamond3DButton>;

    explicit VexamondLfoPanel (const ovf::ObjConfig& config);
    ~VexamondLfoPanel() override;

    juce::Component* getComponent() override { return this; }

    /** Makes the knobs, the sync button and the destination button anew,
        replacing earlier ones. */
    void configure() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** The shape menu: one drawn item per shape, ids 1 to N. */
    juce::PopupMenu createShapeMenu() const;
    /** What the shape menu's answer does; 0 (no choice) does nothing. */
    void handleShapeMenuResult (int itemId);

    Knob* getFreeRateKnob() const noexcept { return freeRateKnob.get(); }
    SyncRateKnob* getSyncRateKnob() const noexcept { return syncRateKnob.get(); }
    Toggle* getSyncButton() const noexcept { return syncButton.get(); }
    LfoPositionIndicator& getIndicator() noexcept { return indicator; }
    PhaseKnob* getPhaseKnob() const noexcept { return phaseKnob.get(); }
    Knob* getAmountKnob() const noexcept { return amountKnob.get(); }
    LfoShapePushButton* getShapeButton() const noexcept { return shapeButton.get(); }
    VexamondModMatrix* getDestinationButton() const noexcept { return destinationButton.get(); }

private:
    void fillTexture();
    void setChildrenAlpha (const juce::var& value);
    void showRateKnobFor (const juce::var& syncValue);

    SharedEmbeddedFonts fonts;
    ovf::SharedLfoWavetableSet wavetables;
    std::unique_ptr<Knob> freeRateKnob;
    std::unique_ptr<SyncRateKnob> syncRateKnob;
    std::unique_ptr<Toggle> syncButton;
    LfoPositionIndicator indicator;
    std::unique_ptr<PhaseKnob> phaseKnob;
    std::unique_ptr<Knob> amountKnob;
    std::function<void (int)> shapeMenuFunction;
    std::vector<const ovf::LfoWavetable*> shapeList;
    std::unique_ptr<LfoShapePushButton> shapeButton;
    std::unique_ptr<VexamondModMatrix> destinationButton;
    juce::Colour textureLow {0x33000000}, textureHigh {0x4c000000};
    juce::Image texture {juce::Image::ARGB, 75, 75, true};
    std::unique_ptr<ovf::AutoMessageHandler<ovf::MessageRouterProxy>> messageHandler;
    bool handlersRegistered = false;

    JUCE_DECLARE_NON_COPYABLE (VexamondLfoPanel)
};
