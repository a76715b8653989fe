#pragma once

#include "InputRoutingMode.h"
#include "VexamondChannel.h"
#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/xci/XmlComponentInterface.h>

#include <array>
#include <memory>

/** "VexamondInputRouting": the view and control of the engine's input
    routing. Two channel strips switch each channel and its polarity, a row of
    mode buttons picks MONO, SWAP, M-S or S-M, and the panel draws the signal
    path of the current mode. Everything reads and writes the store through the
    panel's bound attributes, which the engine follows too. */
class VexamondInputRouting : public ovf::XmlComponentInterface, public juce::Component
{
public:
    /** The four mode buttons. A lit button is the current mode; clicking it
        returns to normal routing. */
    class ModeButtons : public juce::Component
    {
    public:
        class ModeButton : public juce::Button
        {
        public:
            ModeButton (ModeButtons& row, const juce::String& text, int modeValue);

            int getModeValue() const noexcept { return modeValue; }

            void clicked() override;
            void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

        private:
            ModeButtons& row;
            int modeValue;
        };

        explicit ModeButtons (ovf::UiDefinition& definition);
        ~ModeButtons() override;

        ModeButton& getButton (int index) noexcept { return *buttons[(size_t) index]; }
        static constexpr int numButtons = 4;

        void resized() override;

    private:
        SharedEmbeddedFonts fonts;
        std::array<std::unique_ptr<ModeButton>, numButtons> buttons;
        ovf::UiDefinition& definition;

        JUCE_DECLARE_NON_COPYABLE (ModeButtons)
    };

    explicit VexamondInputRouting (const ovf::ObjConfig& config);
    ~VexamondInputRouting() override;

    juce::Component* getComponent() override { return this; }

    /** Makes the strips and the mode row anew, replacing earlier ones. */
    void configure() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    VexamondChannel* getLeftStrip() const noexcept { return leftStrip.get(); }
    VexamondChannel* getRightStrip() const noexcept { return rightStrip.get(); }
    ModeButtons* getModeRow() const noexcept { return modeRow.get(); }
    int getMode() const noexcept { return mode; }

private:
    std::unique_ptr<VexamondChannel> leftStrip;
    std::unique_ptr<VexamondChannel> rightStrip;
    SharedEmbeddedFonts fonts;
    std::unique_ptr<ModeButtons> modeRow;
    int mode = inputRoutingNormal;

    JUCE_DECLARE_NON_COPYABLE (VexamondInputRouting)
};
