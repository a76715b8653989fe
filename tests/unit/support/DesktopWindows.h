#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace ovftest
{

/** Whether tests may open desktop windows: only with an X display. Xvfb
    without a window manager answers some window properties with errors, and
    Xlib's default handler ends the process, so errors are ignored from the
    first call on (JUCE loads Xlib itself; so does this, without linking it). */
inline bool desktopWindowsAvailable()
{
    static const bool available = []
    {
        const char* display = std::getenv ("DISPLAY");

        if (display == nullptr || *display == 0)
            return false;

        static juce::DynamicLibrary xlib;

        if (! xlib.open ("libX11.so.6"))
            return false;

        using ErrorHandler = int (*) (void*, void*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

        if (auto setHandler = (SetErrorHandler) xlib.getFunction ("XSetErrorHandler"))
            setHandler ([] (void*, void*) { return 0; });

        return true;
    }();

    return available;
}

} // namespace ovftest
