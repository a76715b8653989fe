#pragma once

#include "PlainButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** A notice strip across the middle third of its parent with one "OK"
    button. Texts that come while one shows wait in a queue (at most
    maxWaiting; later ones are dropped, and so are repeats of the text shown
    or of one waiting) and follow one by one as OK is pressed. Message
    thread only. */
class DialogBox : public juce::Component, private juce::Button::Listener
{
public:
    static constexpr int maxWaiting = 8;

    DialogBox();
    ~DialogBox() override;

    void showMessage (const juce::String& text);

    const juce::String& getShownText() const noexcept { return shownText; }
    bool isShowing() const noexcept { return showing; }
    const juce::StringArray& getWaitingTexts() const noexcept { return waiting; }
    juce::Button& getOkButton() noexcept { return okButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button* button) override;

    juce::String shownText;
    BasicTextButton okButton {"OK"};
    int numButtons = 1;
    bool showing = false;
    juce::StringArray waiting;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogBox)
};

} // namespace ovf
