#pragma once

#include "Fader.h"

#include <memory>

namespace ovf
{

/** The small window next to the mouse that holds a compact slider's tall
    fader while it is dragged. Releasing the mouse over it closes it. */
class PopupSliderWindow : public juce::Component
{
public:
    PopupSliderWindow (Fader& innerFader, std::function<void()> onMouseUp);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;

    Fader* getFader() const noexcept { return fader; }

private:
    Fader* fader;
    std::function<void()> closeRequest;
};

/** A flat horizontal value bar with its value as text. Dragging it shows a tall
    fader in a popup window next to the mouse; a double click lets the user
    type a value. */
class CompactSlider : public SliderBase, private juce::Value::Listener, private juce::TextEditor::Listener
{
public:
    CompactSlider();
    ~CompactSlider() override;

    /** The proportion a drag reaches: 180 pixels cover the whole travel,
        upwards is more, and the result stays within 0 ... 1. */
    static double dragProportion (double startProportion, float mouseDownY, float mouseY);

    /** The popup window's screen bounds: the fader's cap under the mouse. */
    static juce::Rectangle<int> popupBoundsFor (juce::Point<float> mouseDownOnScreen, double startProportion);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    Fader& getInnerFader() noexcept { return innerFader; }
    PopupSliderWindow* getPopupWindow() const noexcept { return popupWindow.get(); }
    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    bool isEditingText() const noexcept { return editing; }

private:
    void valueChanged (juce::Value& value) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

    Fader innerFader;
    juce::Value innerValue;
    juce::TextEditor textEditor;
    // After the fader: the window lets go of it before the fader goes.
    std::unique_ptr<PopupSliderWindow> popupWindow;
    double startProportion = 0.0;
    bool editing = false;

    JUCE_DECLARE_NON_COPYABLE (CompactSlider)
};

} // namespace ovf
