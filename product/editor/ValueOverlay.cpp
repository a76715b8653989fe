#include "ValueOverlay.h"

#include <ovf_plugin/lookandfeel/EnclosingEditor.h>
#include <ovf_plugin/lookandfeel/SliderBase.h>
#include <ovf_plugin/lookandfeel/WindowPointer.h>

namespace
{
/** The editor's knobs, faders and sliders, whose value text the overlay shows. */
ovf::SliderBase* asEditorControl (juce::Component* component)
{
    return dynamic_cast<ovf::SliderBase*> (component);
}
} // namespace

ValueOverlay::ValueOverlay()
{
    setInterceptsMouseClicks (false, false);
    startTimer (500);
}

ValueOverlay::~ValueOverlay()
{
    stopTimer();
}

juce::String ValueOverlay::describe (juce::Component* underMouse)
{
    if (auto* slider = asEditorControl (underMouse))
        return slider->getName().toUpperCase() + " " + slider->getTextFromValue (slider->getValue());

    return {};
}

void ValueOverlay::update (juce::Component* underMouse)
{
    // The desktop's mouse is every editor's in the process: another
    // editor's control is none of this one's business.
    if (underMouse != nullptr && ! ovf::getOwnEditorArea (*this).isParentOf (underMouse))
        underMouse = nullptr;

    const auto newText = describe (underMouse);
    const int period = asEditorControl (underMouse) != nullptr ? 50 : 500;

    if (getTimerInterval() != period)
        startTimer (period);

    if (newText != text)
    {
        text = newText;
        repaint();
    }
}

void ValueOverlay::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff767676));
    g.setFont (juce::Font (fonts->regular).withHeight (14.0f));
    g.drawText (text, getLocalBounds().reduced (2), juce::Justification::centred, false);
}

void ValueOverlay::timerCallback()
{
    // The window system's own answer where there is a window: JUCE's idea of
    // the component under the mouse mixes up the windows of two editors.
    const auto underPointer = ovf::WindowPointer::componentUnderPointer (ovf::getOwnEditorArea (*this));
    update (underPointer ? *underPointer
                         : juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}
