/*
 * Finds the pointer's place in one window by asking the X server, then the component there. The
 * query gives physical pixels, positionInWindowOf scales them to the top-level component's units,
 * and componentUnderPointer does the hit test on that. An empty outer optional means no answer,
 * while an empty inner one means the pointer is outside the window.
 */
#include "WindowPointer.h"

namespace ovf
{

namespace
{
/** A connection of the module's own to the X server, made on first use; JUCE
    has loaded Xlib already whenever a window exists. */
class XPointerQuery
{
public:
    XPointerQuery()
    {
        // A missing library or function leaves display null, and query then gives no answer.
        if (! xlib.open ("libX11.so.6"))
            return;

        auto openDisplay = (OpenDisplay) xlib.getFunction ("XOpenDisplay");
        closeDisplay = (CloseDisplay) xlib.getFunction ("XCloseDisplay");
        queryPointer = (QueryPointer) xlib.getFunction ("XQueryPointer");

        if (openDisplay != nullptr && closeDisplay != nullptr && queryPointer != nullptr)
            display = openDisplay (nullptr);
    }

    ~XPointerQuery()
    {
        // Runs before the members are destroyed, so the library is still loaded when its function
        // is called.
        if (display != nullptr)
            closeDisplay (display);
    }

    /** The pointer relative to the window's origin, in physical pixels. */
    std::optional<juce::Point<int>> query (unsigned long window) const
    {
        if (display == nullptr || window == 0)
            return {};

        unsigned long root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;

        // Xlib returns 0 here when the pointer is on another screen than the window, so x and y
        // hold no position to use.
        if (queryPointer (display, window, &root, &child, &rootX, &rootY, &x, &y, &mask) == 0)
            return {};

        return juce::Point<int> (x, y);
    }

private:
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using QueryPointer = int (*) (void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*,
                                  int*, unsigned int*);

    juce::DynamicLibrary xlib;
    CloseDisplay closeDisplay = nullptr;
    QueryPointer queryPointer = nullptr;
    void* display = nullptr;
};
} // namespace

std::optional<std::optional<juce::Point<int>>>
WindowPointer::positionInWindowOf (const juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return {};

    // The connection opens at the first call that has a peer and is then shared by all later
    // calls.
    static const XPointerQuery pointer;
    const auto physical = pointer.query ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());

    if (! physical)
        return {};

    // Physical pixels of the window, through the platform's and the
    // component's own scale, to the window's top-level component.
    auto& top = peer->getComponent();
    // With a platform scale of 2 and a desktop scale of 1.5, physical (300, 150) becomes (100,
    // 50).
    const auto scale = (float) peer->getPlatformScaleFactor() * top.getDesktopScaleFactor();
    const auto position = (physical->toFloat() / (scale > 0.0f ? scale : 1.0f)).roundToInt();

    if (! top.getLocalBounds().contains (position))
        return std::optional<juce::Point<int>>();

    return std::optional<juce::Point<int>> (position);
}

std::optional<juce::Component*> WindowPointer::componentUnderPointer (juce::Component& editor)
{
    const auto position = positionInWindowOf (editor);

    if (! position)
        return {};

    if (! *position)
        return nullptr;

    auto* underPointer = editor.getPeer()->getComponent().getComponentAt (**position);
    // The hit test covers the whole top-level component, so anything outside the editor's own tree
    // counts as null.
    const bool own = underPointer != nullptr && (underPointer == &editor || editor.isParentOf (underPointer));
    return own ? underPointer : nullptr;
}

} // namespace ovf
