#pragma once

#include "../../interthread/AutoMessageHandler.h"
#include "../../lookandfeel/LabelOV.h"
#include "../../lookandfeel/SliderBase.h"
#include "../../lookandfeel/SliderModulationRing.h"
#include "../XmlComponentInterface.h"
#include "ModRingLabel.h"

#include <memory>
#include <vector>

namespace ovf
{

/** "slider": a knob, fader or compact slider chosen by the plain "style", with
    an optional caption below and up to two modulation rings around a knob.
    The value is bound to "value" and written on every user change; dragging a
    control bound to a host parameter holds that parameter's change gesture.
    Rings take part in assigning modulation sources over "notify/modchan". */
class XmlSliderOV : public XmlComponentInterface,
                    public juce::Slider::Listener,
                    public juce::Button::Listener,
                    public juce::Component
{
public:
    using Caption = LabelOV;

    explicit XmlSliderOV (const ObjConfig& config);
    ~XmlSliderOV() override;

    juce::Component* getComponent() override { return this; }
    void configure() override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void handleModulationChannelMessage (const juce::var& payload);
    void setModulationSource (int ringIndex, const juce::String& sourceName);

    SliderBase* getSlider() const noexcept { return slider.get(); }
    Caption* getCaption() const noexcept { return caption.get(); }
    LabelBackground* getCaptionBackground() const noexcept { return captionBackground.get(); }
    int getNumRings() const noexcept { return (int) rings.size(); }
    SliderModulationRing* getRing (int index) const;
    ModRingLabel* getRingLabel (int index) const;
    bool isRingHighlighted (int index) const;
    const juce::String& getPendingSource() const noexcept { return pendingSource; }
    int getTextBoxHeight() const noexcept { return textBoxHeight; }

private:
    void onValueAttribute (const juce::var& value);
    void onEnableAttribute (const juce::var& value);
    void buildSlider (const juce::String& style);
    void buildCaption();
    void setUpModulation();
    void addModulationRing (int channelNumber);
    void removeModulationRings();
    int indexOfRing (juce::Slider* ring) const;

    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    std::unique_ptr<SliderBase> slider;
    std::unique_ptr<Caption> caption;
    std::unique_ptr<LabelBackground> captionBackground;
    std::vector<std::unique_ptr<SliderModulationRing>> rings;
    std::vector<std::unique_ptr<ModRingLabel>> ringLabels;
    std::vector<bool> ringHighlights;
    int textBoxHeight = 0;
    juce::String pendingSource;
    bool modulationHandlersRegistered[2] = {false, false};

    JUCE_DECLARE_NON_COPYABLE (XmlSliderOV)
};

} // namespace ovf
