#pragma once

#include "MessagePump.h"
#include "XTestConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Moves and clicks the X server's pointer, as a user does: the window
    system tells whichever window is under it. Available only where the
    XTEST connection opens. */
class FakeMouse
{
public:
    static constexpr unsigned int leftButton = 1;
    static constexpr unsigned int rightButton = 3;

    FakeMouse()
        : fakeMotion (x.xtstFunction<FakeMotion> ("XTestFakeMotionEvent")),
          fakeButton (x.xtstFunction<FakeButton> ("XTestFakeButtonEvent"))
    {
    }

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
        fakeMotion (x.getDisplay(), -1, screenPosition.x, screenPosition.y, 0);
        x.flush();
        ovftest::pumpMessagesFor (80);
    }

    /** Presses and releases a button where the pointer is. */
    void click (unsigned int button = leftButton)
    {
        fakeButton (x.getDisplay(), button, 1, 0);
        x.flush();
        ovftest::pumpMessagesFor (40);
        fakeButton (x.getDisplay(), button, 0, 0);
        x.flush();
        ovftest::pumpMessagesFor (120);
    }

    void clickOn (juce::Component& component, unsigned int button = leftButton)
    {
        moveOnto (component);
        click (button);
    }

private:
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);

    XTestConnection x;
    FakeMotion fakeMotion;
    FakeButton fakeButton;
};
