#pragma once

#include "DesktopWindows.h"
#include "MessagePump.h"

#include <juce_core/juce_core.h>

/** Types on the X server's keyboard (the XTEST extension), as a user does:
    the window system turns the keys into characters and hands them to the
    focused window. Each key is one spare key code given the symbol it should
    carry, so any character can be typed without the layout having it.
    Available only where desktopWindowsAvailable() and libXtst are. */
class FakeKeyboard
{
public:
    static constexpr unsigned long returnKey = 0xff0d;

    FakeKeyboard()
    {
        if (! desktopWindowsAvailable() || ! x11.open ("libX11.so.6") || ! xtst.open ("libXtst.so.6"))
            return;

        openDisplay = (OpenDisplay) x11.getFunction ("XOpenDisplay");
        closeDisplay = (CloseDisplay) x11.getFunction ("XCloseDisplay");
        getMapping = (GetMapping) x11.getFunction ("XGetKeyboardMapping");
        changeMapping = (ChangeMapping) x11.getFunction ("XChangeKeyboardMapping");
        freeData = (FreeData) x11.getFunction ("XFree");
        sync = (Sync) x11.getFunction ("XSync");
        fakeKey = (FakeKey) xtst.getFunction ("XTestFakeKeyEvent");

        if (openDisplay == nullptr || closeDisplay == nullptr || getMapping == nullptr ||
            changeMapping == nullptr || freeData == nullptr || sync == nullptr || fakeKey == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display != nullptr)
            spareKeyCode = findSpareKeyCode();
    }

    ~FakeKeyboard()
    {
        if (spareKeyCode != 0)
            setSymbol (0);

        if (display != nullptr)
            closeDisplay (display);
    }

    bool isAvailable() const noexcept { return spareKeyCode != 0; }

    /** Types each character of the text, then lets the message loop run. */
    void type (const juce::String& text)
    {
        for (auto c : text)
            press (symbolFor (c));
    }

    /** Presses and releases one key carrying the symbol. */
    void press (unsigned long symbol)
    {
        setSymbol (symbol);
        ovftest::pumpMessagesFor (30);
        fakeKey (display, (unsigned int) spareKeyCode, 1, 0);
        fakeKey (display, (unsigned int) spareKeyCode, 0, 0);
        sync (display, 0);
        ovftest::pumpMessagesFor (60);
    }

private:
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using GetMapping = unsigned long* (*) (void*, unsigned char, int, int*);
    using ChangeMapping = int (*) (void*, int, int, unsigned long*, int);
    using FreeData = int (*) (void*);
    using Sync = int (*) (void*, int);
    using FakeKey = int (*) (void*, unsigned int, int, unsigned long);

    /** Latin-1 characters are their own symbols; every other character has
        the Unicode symbol 0x01000000 + its code point. */
    static unsigned long symbolFor (juce::juce_wchar c)
    {
        if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff))
            return (unsigned long) c;

        return 0x01000000ul + (unsigned long) c;
    }

    int findSpareKeyCode()
    {
        for (int code = 255; code >= 8; --code)
        {
            int perCode = 0;
            auto* symbols = getMapping (display, (unsigned char) code, 1, &perCode);
            bool unused = true;

            for (int i = 0; i < perCode && symbols != nullptr; ++i)
                unused = unused && symbols[i] == 0;

            if (symbols != nullptr)
                freeData (symbols);

            if (unused)
                return code;
        }

        return 0;
    }

    void setSymbol (unsigned long symbol)
    {
        changeMapping (display, spareKeyCode, 1, &symbol, 1);
        sync (display, 0);
    }

    juce::DynamicLibrary x11, xtst;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    GetMapping getMapping = nullptr;
    ChangeMapping changeMapping = nullptr;
    FreeData freeData = nullptr;
    Sync sync = nullptr;
    FakeKey fakeKey = nullptr;
    void* display = nullptr;
    int spareKeyCode = 0;
};
