#pragma once

#include "../../interthread/AutoMessageHandler.h"
#include "../../lookandfeel/DelayedCallbacks.h"
#include "../../lookandfeel/PushButton.h"
#include "../XmlComponentInterface.h"

#include <memory>

namespace ovf
{

/** "button": a shaped push button that toggles, increments or decrements its
    bound "value", or sends a named message instead. It can flash briefly when
    a named message arrives, blink its indicator red while the value is off,
    and take its indicator colour from a bound "colour". */
class XciButton : public XmlComponentInterface, public juce::Button::Listener, public DelayedCallbacks
{
public:
    explicit XciButton (const ObjConfig& config);
    ~XciButton() override;

    juce::Component* getComponent() override { return pushButton.get(); }
    void configure() override;

    void buttonClicked (juce::Button* button) override;

    PushButton& getPushButton() noexcept { return *pushButton; }
    bool isBlinking() const noexcept { return blinkId != -1; }

private:
    void onValueAttribute (const juce::var& value);
    void onEnableAttribute (const juce::var& value);
    void onColourAttribute (const juce::var& value);
    void flash();
    void stopBlinking();

    bool blinksRedWhenOff = false;
    int blinkId = -1;
    bool blinkLit = false;
    juce::String message;
    std::unique_ptr<PushButton> pushButton;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;

    JUCE_DECLARE_NON_COPYABLE (XciButton)
};

} // namespace ovf
