#pragma once

#include <ovf_plugin/xci/PluginParameterButton.h>

#include <memory>

/** One input channel's strip in the input-routing panel: an on/off button that
    names the channel (or its mid/side role) and a polarity button, bound to
    "channel_<side>_on" and "channel_<side>_phase". */
class VexamondChannel : public juce::Component
{
public:
    /** The on/off button; its letter follows the strip's side and mode. */
    class FlatButton : public juce::Button
    {
    public:
        explicit FlatButton (VexamondChannel& strip);

        /** "L"/"R", or "M"/"S" while a mid/side mode is on. */
        juce::String getLetter() const;

        void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    private:
        VexamondChannel& strip;
    };

    class PhaseButton : public juce::Button
    {
    public:
        PhaseButton();

        void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    };

    /** The build context and definition must outlive the strip. */
    VexamondChannel (const ovf::ObjConfig& config, ovf::UiDefinition& definition, const juce::String& side);
    ~VexamondChannel() override;

    const juce::String& getSide() const noexcept { return side; }
    int getMode() const noexcept { return mode; }
    void setMode (int newMode) noexcept { mode = newMode; }

    juce::Button& getOnOffButton() noexcept { return *onOffButton; }
    juce::Button& getPhaseButton() noexcept { return *phaseButton; }

    void resized() override;

private:
    juce::String side;
    int mode = 0;
    std::unique_ptr<ovf::PluginParameterButton<FlatButton>> onOffButton;
    std::unique_ptr<ovf::PluginParameterButton<PhaseButton>> phaseButton;

    JUCE_DECLARE_NON_COPYABLE (VexamondChannel)
};
