#pragma once

#include "DesktopWindows.h"

#include <juce_core/juce_core.h>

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

        if (openDisplay != nullptr && closeDisplay != nullptr && sync != nullptr)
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
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using Sync = int (*) (void*, int);

    juce::DynamicLibrary x11, xtst;
    CloseDisplay closeDisplay = nullptr;
    Sync sync = nullptr;
    void* display = nullptr;
};
