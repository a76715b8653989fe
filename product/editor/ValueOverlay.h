#pragma once

#include <resources/EmbeddedFonts.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <ovf_core/utils/AlignedTimer.h>

/** The line near the top of the display that names the control under the
    mouse and its value. It polls every 500 ms, and every 50 ms while the
    mouse rests on a control so that the value follows drags and automation. */
class ValueOverlay : public ovf::AlignedTimer, public juce::Component
{
public:
    ValueOverlay();
    ~ValueOverlay() override;

    const juce::String& getText() const noexcept { return text; }

    /** The text for whatever component is under the mouse (may be null). */
    static juce::String describe (juce::Component* underMouse);

    /** One poll with a given component under the mouse; only a control of
        the overlay's own editor counts. */
    void update (juce::Component* underMouse);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    SharedEmbeddedFonts fonts;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueOverlay)
};
