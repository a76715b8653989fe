#pragma once

#include "MessagePump.h"
#include "XTestConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovftest
{

/** Types on the X server's keyboard, as a user does: the window system turns
    the keys into characters and hands them to the focused window. Each key is
    one spare key code given the symbol it should carry, so any character can
    be typed without the layout having it. Each key returns once JUCE has
    handled it. Available only where the XTEST connection opens. */
class FakeKeyboard
{
public:
    static constexpr unsigned long returnKey = 0xff0d;
    static constexpr unsigned long tabKey = 0xff09;
    static constexpr unsigned long escapeKey = 0xff1b;
    static constexpr unsigned long shiftKey = 0xffe1;
    static constexpr unsigned long controlKey = 0xffe3;

    FakeKeyboard()
        : getMapping (x.x11Function<GetMapping> ("XGetKeyboardMapping")),
          changeMapping (x.x11Function<ChangeMapping> ("XChangeKeyboardMapping")),
          keysymToKeycode (x.x11Function<KeysymToKeycode> ("XKeysymToKeycode")),
          freeData (x.x11Function<FreeData> ("XFree")),
          fakeKey (x.xtstFunction<FakeKey> ("XTestFakeKeyEvent"))
    {
        if (getMapping != nullptr && changeMapping != nullptr && keysymToKeycode != nullptr &&
            freeData != nullptr && fakeKey != nullptr)
            spareKeyCode = findSpareKeyCode();
    }

    ~FakeKeyboard()
    {
        if (spareKeyCode != 0)
            setSymbol (0);
    }

    bool isAvailable() const noexcept { return spareKeyCode != 0; }

    /** Types each character of the text. */
    void type (const juce::String& text)
    {
        for (auto c : text)
            press (symbolFor (c));
    }

    /** Presses and releases one key carrying the symbol. */
    void press (unsigned long symbol)
    {
        setSymbol (symbol);
        waitUntilHandled(); // JUCE reads the key with the symbol it now carries
        fakeKey (x.getDisplay(), (unsigned int) spareKeyCode, 1, 0);
        fakeKey (x.getDisplay(), (unsigned int) spareKeyCode, 0, 0);
        x.flush();
        waitUntilHandled();
    }

    /** The key pressed while Shift is held down (the layout's own Shift key). */
    void pressWithShift (unsigned long symbol)
    {
        const auto shift = (unsigned int) keysymToKeycode (x.getDisplay(), shiftKey);
        fakeKey (x.getDisplay(), shift, 1, 0);
        x.flush();
        press (symbol);
        fakeKey (x.getDisplay(), shift, 0, 0);
        x.flush();
        waitUntilHandled();
    }

private:
    using GetMapping = unsigned long* (*) (void*, unsigned char, int, int*);
    using ChangeMapping = int (*) (void*, int, int, unsigned long*, int);
    using KeysymToKeycode = unsigned char (*) (void*, unsigned long);
    using FreeData = int (*) (void*);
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
            auto* symbols = getMapping (x.getDisplay(), (unsigned char) code, 1, &perCode);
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

    /** Control goes down and up after the keys: events reach JUCE in the
        order they were made, so once it has seen Control both ways it has
        handled every key before it, and what those posted. */
    void waitUntilHandled()
    {
        const auto control = (unsigned int) keysymToKeycode (x.getDisplay(), controlKey);
        x.pressAndRelease ([&] (bool down) { fakeKey (x.getDisplay(), control, down ? 1 : 0, 0); },
                           [] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); });
    }

    void setSymbol (unsigned long symbol)
    {
        changeMapping (x.getDisplay(), spareKeyCode, 1, &symbol, 1);
        x.flush();
    }

    XTestConnection x;
    GetMapping getMapping;
    ChangeMapping changeMapping;
    KeysymToKeycode keysymToKeycode;
    FreeData freeData;
    FakeKey fakeKey;
    int spareKeyCode = 0;
};

} // namespace ovftest
