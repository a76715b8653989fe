#pragma once

#include "Vexamond3DButton.h"
#include "VexamondKnob.h"
#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/lookandfeel/SimpleComboBox.h>
#include <ovf_plugin/xci/PluginParameterButton.h>
#include <ovf_plugin/xci/PluginParameterKnob.h>

#include <functional>
#include <memory>

/** The widget of type "VexamondFxPanel": the control surface of the effect
    units. A row of effect names selects the effect ("fx_selection") and shows
    its page of controls; a mix knob sets dry to wet ("p_fx_mix"); the caption
    names the effect the store holds. */
class VexamondFxPanel : public ovf::XmlComponentInterface, public juce::Component
{
public:
    using Knob = ovf::PluginParameterKnob<VexamondKnob>;
    using Toggle = ovf::PluginParameterButton<Vexamond3DButton>;

    /** The row of effect names, one button each, with a dot under the chosen one. */
    class EffectSelector : public juce::Component, public ovf::MultiSelectionControl
    {
    public:
        class SelectionButton : public juce::Button
        {
        public:
            SelectionButton (EffectSelector& owner, const Option& option);

            int getValue() const noexcept { return value; }
            void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
            void clicked() override;

        private:
            SharedEmbeddedFonts fonts;
            int value;
            EffectSelector& selector;
        };

        EffectSelector();
        ~EffectSelector() override;

        SelectionButton* getButton (int index) const noexcept { return buttons[index]; }

        /** The user's choice: selects the option of that value and reports it. */
        void chooseValue (int value);

        void resized() override;

    private:
        void selectionChanged() override;

        juce::OwnedArray<SelectionButton> buttons;
    };

    /** A page of one effect's controls; the page itself takes no clicks. */
    class Page : public juce::Component
    {
    public:
        Page (const juce::String& componentId, const ovf::ObjConfig& buildContext,
              ovf::UiDefinition& definition);

        Knob* getKnob (int index) const noexcept { return knobs[index]; }
        Toggle* getToggle() const noexcept { return toggle.get(); }

    protected:
        Knob& addKnob (const juce::String& name, const juce::String& attribute, const juce::String& caption,
                       juce::Colour colour, int captionGap = -5);
        Toggle& addToggle (const juce::String& text, const juce::String& attribute);

        const ovf::ObjConfig& config;
        ovf::UiDefinition& definition;

    private:
        juce::OwnedArray<Knob> knobs;
        std::unique_ptr<Toggle> toggle;
    };

    struct PitchPanel : Page
    {
        PitchPanel (const ovf::ObjConfig&, ovf::UiDefinition&);
    };
    struct DelayPanel : Page
    {
        DelayPanel (const ovf::ObjConfig&, ovf::UiDefinition&);
    };
    struct ExpanderPanel : Page
    {
        ExpanderPanel (const ovf::ObjConfig&, ovf::UiDefinition&);
    };
    struct SplitPanel : Page
    {
        SplitPanel (const ovf::ObjConfig&, ovf::UiDefinition&);
    };

    explicit VexamondFxPanel (const ovf::ObjConfig& config);
    ~VexamondFxPanel() override;

    juce::Component* getComponent() override { return this; }

    /** Makes the pages and the mix knob anew, replacing earlier ones. */
    void configure() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    Page* getPage (int index) const noexcept { return pages[index]; }
    Knob* getMixKnob() const noexcept { return mixKnob.get(); }
    EffectSelector& getSelector() noexcept { return selector; }
    const juce::String& getCaption() const noexcept { return caption; }

    /** The option text of a selection value; empty for values of no effect. */
    static juce::String getEffectName (int value);

private:
    void selectionChosen (int value);
    void selectionStored (const juce::var& value);
    void showPage (int value);

    std::unique_ptr<PitchPanel> pitchPanel;
    std::unique_ptr<DelayPanel> delayPanel;
    std::unique_ptr<ExpanderPanel> expanderPanel;
    std::unique_ptr<SplitPanel> splitPanel;
    std::unique_ptr<Knob> mixKnob;
    EffectSelector selector;
    juce::Array<Page*> pages;
    juce::String caption {"EFFECT"};
    SharedEmbeddedFonts fonts;

    JUCE_DECLARE_NON_COPYABLE (VexamondFxPanel)
};
