#pragma once

#include "MessagePump.h"
#include "XTestConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovftest
{

/** Moves and clicks the X server's pointer, as a user does: the window
    system tells whichever window is under it. Each step returns once JUCE has
    handled it. Available only where the XTEST connection opens. */
class FakeMouse : private juce::MouseListener
{
public:
    static constexpr unsigned int leftButton = 1;
    static constexpr unsigned int rightButton = 3;

    FakeMouse()
        : fakeMotion (x.xtstFunction<FakeMotion> ("XTestFakeMotionEvent")),
          fakeButton (x.xtstFunction<FakeButton> ("XTestFakeButtonEvent"))
    {
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    }

    ~FakeMouse() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }

    bool isAvailable() const noexcept { return fakeMotion != nullptr && fakeButton != nullptr; }

    /** Moves the pointer to the centre of the component as it shows on
        screen (through every scale on the way) and lets the message loop run. */
    void moveOnto (juce::Component& component)
    {
        moveTo (component.localPointToGlobal (component.getLocalBounds().getCentre()));
    }

    /** Moves the pointer to a point in screen coordinates. */
    void moveTo (juce::Point<int> screenPosition)
    {
        // JUCE hears of a move, and only where one of its windows is at either end.
        const bool seen =
            juce::Desktop::getMousePosition() != screenPosition &&
            (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() != nullptr ||
             x.windowShownAt (screenPosition) != 0);
        fakeMotion (x.getDisplay(), -1, screenPosition.x, screenPosition.y, 0);
        x.flush();

        if (seen)
            ovftest::pumpMessagesUntil ([this, screenPosition]
                                        { return lastEventPosition == screenPosition; });

        ovftest::dispatchPendingMessages();
    }

    /** Presses and releases a button where the pointer is. */
    void click (unsigned int button = leftButton)
    {
        const auto modifier = button == rightButton ? juce::ModifierKeys::rightButtonModifier
                                                    : juce::ModifierKeys::leftButtonModifier;
        x.pressAndRelease ([&] (bool down) { fakeButton (x.getDisplay(), button, down ? 1 : 0, 0); },
                           [modifier] { return juce::ModifierKeys::currentModifiers.testFlags (modifier); });
    }

    void clickOn (juce::Component& component, unsigned int button = leftButton)
    {
        moveOnto (component);
        click (button);
    }

private:
    void mouseMove (const juce::MouseEvent& e) override { lastEventPosition = e.getScreenPosition(); }
    void mouseEnter (const juce::MouseEvent& e) override { lastEventPosition = e.getScreenPosition(); }
    void mouseExit (const juce::MouseEvent& e) override { lastEventPosition = e.getScreenPosition(); }
    void mouseDrag (const juce::MouseEvent& e) override { lastEventPosition = e.getScreenPosition(); }

    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);

    XTestConnection x;
    FakeMotion fakeMotion;
    FakeButton fakeButton;
    juce::Point<int> lastEventPosition {-1, -1};
};

/** JUCE's popup menu ignores a click until it has been open this long, so
    that the release of the click that opened it cannot choose an item. It is
    JUCE's own constant, and nothing the menu shows marks the end of it. */
constexpr juce::uint32 popupMenuDeafTimeMs = 250;

/** Runs the message loop until a popup menu first seen open at `seenAt`
    (juce::Time::getMillisecondCounter(), taken once the menu was found) takes
    clicks: it opened at or before that moment. */
inline bool waitUntilPopupMenuTakesClicks (juce::uint32 seenAt)
{
    return pumpMessagesUntil ([seenAt]
                              { return juce::Time::getMillisecondCounter() > seenAt + popupMenuDeafTimeMs; });
}

} // namespace ovftest
