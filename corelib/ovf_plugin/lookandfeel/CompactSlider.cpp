/*
 * Shows a value as a filled bar and edits it in two ways: by dragging, which opens a temporary
 * fader window, or by double-clicking and typing. A drag moves the inner fader, whose shared value
 * object calls valueChanged(), and that sets this slider. The fader works in 0..1 and belongs to
 * the slider; the popup only borrows it as a child and is rebuilt for each drag.
 */
#include "CompactSlider.h"

#include "DrawingHelpers.h"
#include "LookAndFeelOV.h"

namespace ovf
{

namespace
{
const juce::Colour barBackground (0xff2e2d2c);
constexpr int popupWidth = 30;
constexpr int popupHeight = 200;
constexpr float dragTravel = 180.0f;
} // namespace

PopupSliderWindow::PopupSliderWindow (Fader& innerFader, std::function<void()> onMouseUp)
    : fader (&innerFader), closeRequest (std::move (onMouseUp))
{
    addAndMakeVisible (innerFader);
}

void PopupSliderWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xb22e2d2c));
}

void PopupSliderWindow::mouseUp (const juce::MouseEvent&)
{
    // Posted: the window may not delete itself while its own handler runs.
    if (closeRequest)
        juce::MessageManager::callAsync (
            [safe = juce::Component::SafePointer<PopupSliderWindow> (this), request = closeRequest]
            {
                // The pointer is null if the slider went away first, taking the window with it.
                // The request is a copy because running it destroys the window and the function
                // stored there.
                if (safe != nullptr)
                    request();
            });
}

CompactSlider::CompactSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 100, 10);
    innerFader.setRange (0.0, 1.0);
    innerValue.referTo (innerFader.getValueObject());
    innerValue.addListener (this);
    textEditor.addListener (this);
    addChildComponent (textEditor);
}

CompactSlider::~CompactSlider()
{
    // Goes first, since the window holds the inner fader as a child and a callback that uses this
    // slider.
    popupWindow.reset();
    innerValue.removeListener (this);
    textEditor.removeListener (this);
}

// Measured from the mouse-down point, not summed per event: from 0.5, 45 pixels up gives 0.75.
// Dragging past an end is limited, and the mouse must come back over the excess before the value
// moves again.
double CompactSlider::dragProportion (double start, float mouseDownY, float mouseY)
{
    return juce::jlimit (0.0, 1.0, start - (double) juce::roundToInt (mouseY - mouseDownY) / dragTravel);
}

// Puts the fader's starting height under the mouse: a start of 0.25 places the window's top 150
// pixels above the press, a start of 1 level with it.
juce::Rectangle<int> CompactSlider::popupBoundsFor (juce::Point<float> mouseDownOnScreen, double start)
{
    return {juce::roundToInt (mouseDownOnScreen.x),
            juce::roundToInt (mouseDownOnScreen.y) - (int) ((1.0 - start) * popupHeight), popupWidth,
            popupHeight};
}

void CompactSlider::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (barBackground);

    fillVerticalGradient (g, getLocalBounds().toFloat(), standardGrey.withAlpha ((juce::uint8) 102));
    const int barWidth = (int) (w * valueToProportionOfLength (getValue()));

    if (barWidth >= 1)
        g.fillRect (1, 1, barWidth, juce::jmax (0, h - 2));

    drawSunkOutline (g, getLocalBounds(), 2.0f);

    g.setColour (brightGrey);
    g.setFont ((float) (h >= 5 ? h - 5 : 0));
    g.drawText (getTextFromValue (getValue()), 2, 2, w - 4, h - 4, juce::Justification::centred, true);
}

void CompactSlider::resized()
{
    SliderBase::resized();

    if (editing)
        textEditor.setBounds (getLocalBounds());
}

void CompactSlider::mouseDown (const juce::MouseEvent&)
{
    // JUCE's own dragging never starts: the popup fader does the moving.
}

void CompactSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (popupWindow == nullptr)
    {
        // The store or the text editor may have moved this slider since the
        // last drag: the fader starts where the bar is, not where it was left.
        startProportion = valueToProportionOfLength (getValue());
        popupWindow = std::make_unique<PopupSliderWindow> (innerFader, [this] { popupWindow.reset(); });
        innerFader.setBounds (0, 0, popupWidth, popupHeight);
        innerFader.setVisible (true);
        popupWindow->setBounds (
            popupBoundsFor (event.getMouseDownScreenPosition().toFloat(), startProportion));
        popupWindow->setAlwaysOnTop (true);
        popupWindow->addToDesktop (getLookAndFeel().getMenuWindowFlags() |
                                   juce::ComponentPeer::windowIsTemporary |
                                   juce::ComponentPeer::windowIgnoresKeyPresses);
        popupWindow->setVisible (true);
    }

    // Both positions are relative to this slider, which keeps receiving the drag after the popup
    // appears, so the popup's place has no effect on the result.
    const auto proportion =
        dragProportion (startProportion, event.getMouseDownPosition().y, event.position.y);
    innerFader.setValue (innerFader.proportionOfLengthToValue (proportion), juce::sendNotificationAsync);
    repaint();
}

void CompactSlider::mouseUp (const juce::MouseEvent&)
{
    // Can delete the window directly, as this is the slider's handler and not the window's own;
    // after a click without a drag there is nothing to reset.
    popupWindow.reset();
}

void CompactSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // Set while the editor is open, so that resized() keeps it over the bar.
    editing = true;
    textEditor.setBounds (getLocalBounds());
    textEditor.setVisible (true);
    textEditor.grabKeyboardFocus();
    textEditor.setText (getTextFromValue (getValue()), false);
    textEditor.selectAll();
}

void CompactSlider::valueChanged (juce::Value&)
{
    // Passing a proportion, not the fader's raw value, carries 0..1 over to this slider's own
    // range and skew: with a plain range of 0 to 10, 0.75 becomes 7.5.
    setValue (proportionOfLengthToValue (innerFader.valueToProportionOfLength (innerFader.getValue())),
              juce::sendNotificationAsync);
}

void CompactSlider::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    setValue (getValueFromText (editor.getText()), juce::sendNotificationAsync);

    // Typing ends with Return: the bar shows again instead of the editor.
    editing = false;
    editor.setVisible (false);
}

} // namespace ovf
