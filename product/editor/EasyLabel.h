#pragma once

#include <resources/EmbeddedFonts.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A self-drawing caption that sits beside a control in the control's parent
    and follows its bounds, visibility and re-parenting. With value readout it
    shows a slider's value in place of its text while the mouse is over it, and
    a double click on that value lets the user type a new one.

    The control owns the label through its component properties, so the label
    lives until the control goes or a new label replaces it. Message thread only. */
class EasyLabel : public juce::Component, public juce::ComponentListener, public juce::ReferenceCountedObject
{
public:
    struct Settings
    {
        /** Placement 5 centres the label here. */
        juce::Point<int> anchor;
        juce::uint32 textColour = 0xff000000;
        juce::uint32 boxColour = 0x00000000;
        /** 0 above, centred; 1 above, over the control's full width; 2 below,
            centred; 3 from the control's vertical middle down, centred; 4 left
            of the control; 5 centred on the anchor; anything else: not placed. */
        int placement = 0;
        /** 0 plain text; 1 upper-cased text on a rounded box; anything else: nothing drawn. */
        int style = 0;
        /** Distance from the control in pixels; negative overlaps it. */
        int gap = 0;
        int minimumWidth = 0;
        float fontHeight = 12.0f;
        bool valueReadout = false;
        bool bold = false;
    };

    /** The control property that holds the label. */
    static const juce::Identifier propertyName;

    /** Makes the control's label, replacing (and so deleting) an earlier one. */
    static EasyLabel* create (juce::Component& control, const juce::String& text, const Settings& settings);

    EasyLabel (juce::Component& control, const juce::String& text, const Settings& settings);
    ~EasyLabel() override;

    const juce::String& getText() const noexcept { return text; }
    juce::Font getLabelFont() const;

    /** Places the label by the control's bounds. */
    void updatePosition();

    bool isShowingValue() const noexcept { return overlay != nullptr; }
    juce::TextEditor* getValueEditor() const noexcept { return editor.get(); }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    /** Shows the slider's value over the label. */
    class SliderValueOverlay : public juce::Component, public juce::Slider::Listener
    {
    public:
        SliderValueOverlay (juce::Slider& slider, EasyLabel& label);
        ~SliderValueOverlay() override;

        void paint (juce::Graphics& g) override;
        void sliderValueChanged (juce::Slider*) override { repaint(); }

    private:
        juce::Slider& slider;
        EasyLabel& label;
    };

private:
    class ValueEditor;

    void attach();
    juce::Justification getJustification() const;
    juce::Slider* getSlider() const;
    void openValueEditor();
    void closeValueEditor (bool apply);

    juce::Colour textColour, boxColour;
    juce::Component* control;
    juce::String text;
    Settings settings;
    std::unique_ptr<SliderValueOverlay> overlay;
    std::unique_ptr<juce::TextEditor> editor;
    SharedEmbeddedFonts fonts;

    JUCE_DECLARE_NON_COPYABLE (EasyLabel)
};
