/*
 * Shows a plug-in's editor in a desktop window and reads back through X11 what the screen
 * displays, so tests can judge drawing that JUCE's host side does not do. The constructor returns
 * once an embedded window shows something other than black, or the wait gives up. Later checks
 * compare screen captures while the message loop runs. All X calls share one connection, and
 * without it captures are black and window lists empty.
 */
#include "HostEditorWindow.h"

#include "HostedPlugin.h"

// After JUCE: Xlib defines macros (None, Bool, Status) that clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
/** The test's own connection to the X server, apart from JUCE's. */
::Display* getDisplay()
{
    // Opened on the first call and kept for the whole process. A failed attempt is kept too, so
    // callers check for null.
    static ::Display* const display = XOpenDisplay (nullptr);
    return display;
}

// Walks the window tree depth first, adding each visible window before its children. Skipped
// windows hide nothing: below an unmapped window nothing is viewable, and an input-only window
// cannot hold a drawing one.
void collectDescendants (::Display* display, ::Window window, ::Window topLevel,
                         std::vector<juce::Rectangle<int>>& bounds)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return;

    for (unsigned int i = 0; i < numChildren; ++i)
    {
        XWindowAttributes attributes {};
        ::Window ignored = 0;
        int x = 0, y = 0;

        // Input-only windows (a host's focus proxy) show nothing.
        if (XGetWindowAttributes (display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.c_class != InputOutput)
            continue;

        // The attributes give a position relative to the parent, which would misplace nested
        // windows, so the corner is translated to the top-level window.
        if (XTranslateCoordinates (display, children[i], topLevel, 0, 0, &x, &y, &ignored) != 0)
            bounds.push_back ({x, y, attributes.width, attributes.height});

        collectDescendants (display, children[i], topLevel, bounds);
    }

    if (children != nullptr)
        XFree (children);
}
} // namespace

// The window sizes itself to the editor but does not own it. Without an editor it stays hidden,
// and the methods that use the editor must not be called.
HostEditorWindow::HostEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft)
    : editor (instance.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (topLeft);
    window.setVisible (true);
    HostedPlugin::pumpUntil ([this] { return showsThePlugInsDrawing(); },
                             "the plug-in's window to be embedded and drawn");
}

// The editor is detached before it is deleted, and messages posted while closing are handled
// before the test goes on.
HostEditorWindow::~HostEditorWindow()
{
    window.setVisible (false);
    window.clearContentComponent();
    editor.reset();
    HostedPlugin::pumpPostedMessages();
}

bool HostEditorWindow::showsThePlugInsDrawing() const
{
    if (getEmbeddedWindowBounds().empty())
        return false;

    // The host paints nothing there but the window's black.
    const auto shown = captureFromScreen (editor->getLocalBounds());
    // A failed capture is black as well, so it counts as not drawn yet.
    const juce::Image::BitmapData pixels (shown, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            if (pixels.getPixelColour (x, y) != juce::Colours::black)
                return true;

    return false;
}

juce::Image HostEditorWindow::captureFromScreen (juce::Rectangle<int> editorArea) const
{
    auto* display = getDisplay();
    // An area at (50, 126) in an editor at (400, 30) on screen is read from (450, 156).
    const auto area = editorArea + editor->getScreenPosition();
    juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), true);

    if (display == nullptr)
        return result;

    // Waits for this connection's own requests, not for drawing sent over others, so callers may
    // have to look again.
    XSync (display, False);
    // Reading the root window includes the windows visible on it, even one covering the editor.
    // The area must lie on the screen.
    auto* image =
        XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                   (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (image == nullptr)
        return result;

    const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

    // The pixel value has no alpha of its own. Left at zero, it would turn the colours black, and
    // the comparison with opaque black relies on it too.
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            pixels.setPixelColour (x, y,
                                   juce::Colour ((juce::uint32) XGetPixel (image, x, y)).withAlpha (1.0f));

    XDestroyImage (image);
    return result;
}

// Each look is compared with the first capture, not the previous one, and 20 pixels means at least
// 21 must differ. The step runs before every look, so one meant to happen once must guard itself.
bool HostEditorWindow::waitUntilDrawingChanges (juce::Rectangle<int> editorArea, int pixels,
                                                const std::function<void()>& step, const char* what) const
{
    const auto before = captureFromScreen (editorArea);

    return HostedPlugin::pumpUntil (
        [&]
        {
            step();
            return countDifferentPixels (before, captureFromScreen (editorArea)) > pixels;
        },
        what);
}

juce::Rectangle<int> HostEditorWindow::getEditorBoundsInWindow() const
{
    return window.getLocalArea (editor.get(), editor->getLocalBounds());
}

std::vector<juce::Rectangle<int>> HostEditorWindow::getEmbeddedWindowBounds() const
{
    std::vector<juce::Rectangle<int>> bounds;
    auto* display = getDisplay();
    auto* peer = window.getPeer();

    if (display != nullptr && peer != nullptr)
    {
        XSync (display, False);
        const auto topLevel = (::Window) peer->getNativeHandle();
        // The top-level window is both the start of the walk, not listed itself, and the fixed
        // origin for the coordinates.
        collectDescendants (display, topLevel, topLevel, bounds);
    }

    return bounds;
}

void movePointerTo (juce::Point<int> screenPosition)
{
    if (auto* display = getDisplay())
    {
        // With no source window the move is unconditional, and the root as target makes the
        // position absolute. The sync sends the request at once.
        XWarpPointer (display, 0, DefaultRootWindow (display), 0, 0, 0, 0, screenPosition.x,
                      screenPosition.y);
        XSync (display, False);
    }
}

int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different size count as wholly different, by the first one's area.
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();

    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += pixelsA.getPixelColour (x, y) != pixelsB.getPixelColour (x, y) ? 1 : 0;

    return count;
}
