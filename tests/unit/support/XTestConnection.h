#pragma once

#include "DesktopWindows.h"
#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovftest
{

/** A connection of its own to the X server with the XTEST extension, which
    makes input as if a user had made it. Xlib and libXtst are loaded at run
    time; the connection is open only where desktopWindowsAvailable() and both
    libraries are. */
class XTestConnection
{
public:
    XTestConnection()
    {
        if (! desktopWindowsAvailable() || ! x11.open ("libX11.so.6") || ! xtst.open ("libXtst.so.6"))
            return;

        auto openDisplay = (OpenDisplay) x11.getFunction ("XOpenDisplay");
        closeDisplay = (CloseDisplay) x11.getFunction ("XCloseDisplay");
        sync = (Sync) x11.getFunction ("XSync");
        rootWindow = (RootWindow) x11.getFunction ("XDefaultRootWindow");
        translateCoordinates = (TranslateCoordinates) x11.getFunction ("XTranslateCoordinates");

        if (openDisplay != nullptr && closeDisplay != nullptr && sync != nullptr && rootWindow != nullptr &&
            translateCoordinates != nullptr)
            display = openDisplay (nullptr);
    }

    ~XTestConnection()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

    bool isOpen() const noexcept { return display != nullptr; }
    void* getDisplay() const noexcept { return display; }

    /** Sends what was asked so far and waits until the server has done it. */
    void flush() { sync (display, 0); }

    /** The top-level window the server shows at that point of the screen
        (0 where there is none): a window counts only once the server has
        mapped it, and only where nothing covers it. */
    unsigned long windowShownAt (juce::Point<int> screenPosition) { return childAt (0, screenPosition); }

    /** Whether the server shows the window at that point of the screen,
        uncovered, in whatever frames a window manager put around it. */
    bool showsWindowAt (unsigned long window, juce::Point<int> screenPosition)
    {
        for (auto shown = windowShownAt (screenPosition); shown != 0; shown = childAt (shown, screenPosition))
            if (shown == window)
                return true;

        return false;
    }

    /** Sends a press (send (true)), waits until JUCE shows it held, sends the
        release, waits until JUCE shows it let go, then delivers what those
        posted: input reaches JUCE in the order it was made, so by then it
        has handled everything sent before. */
    template <typename Send> void pressAndRelease (Send&& send, const std::function<bool()>& isHeld)
    {
        send (true);
        flush();
        ovftest::pumpMessagesUntil (isHeld);
        send (false);
        flush();
        ovftest::pumpMessagesUntil ([&isHeld] { return ! isHeld(); });
        ovftest::dispatchPendingMessages();
    }

    /** A function of Xlib or of libXtst, or null when there is no connection. */
    template <typename Function> Function x11Function (const char* name)
    {
        return isOpen() ? (Function) x11.getFunction (name) : nullptr;
    }

    template <typename Function> Function xtstFunction (const char* name)
    {
        return isOpen() ? (Function) xtst.getFunction (name) : nullptr;
    }

private:
    /** The child of the window (0: the screen's root) shown at that point. */
    unsigned long childAt (unsigned long window, juce::Point<int> screenPosition)
    {
        if (! isOpen())
            return 0;

        const auto root = rootWindow (display);
        int x = 0, y = 0;
        unsigned long child = 0;
        translateCoordinates (display, root, window != 0 ? window : root, screenPosition.x, screenPosition.y,
                              &x, &y, &child);
        return child;
    }

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using Sync = int (*) (void*, int);
    using RootWindow = unsigned long (*) (void*);
    using TranslateCoordinates = int (*) (void*, unsigned long, unsigned long, int, int, int*, int*,
                                          unsigned long*);

    juce::DynamicLibrary x11, xtst;
    CloseDisplay closeDisplay = nullptr;
    Sync sync = nullptr;
    RootWindow rootWindow = nullptr;
    TranslateCoordinates translateCoordinates = nullptr;
    void* display = nullptr;
};

/** Runs the message loop until the server shows the desktop window uncovered
    at its centre, where a user's pointer and keys can reach it. */
inline bool waitUntilShownOnScreen (juce::Component& window)
{
    XTestConnection x;
    return pumpMessagesUntil (
        [&]
        {
            auto* peer = window.getPeer();

            if (! x.isOpen())
                return window.isShowing();

            return peer != nullptr &&
                   x.showsWindowAt ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(),
                                    window.getScreenBounds().getCentre());
        });
}

} // namespace ovftest
