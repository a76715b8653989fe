/*
 * Keeps one properties window per editor by using the editor's child list as the only record of
 * it. showFor finds or creates the window, swaps in content for the pressed widget, then sizes and
 * places it. Closing only hides it, so the next press reuses it, and the editor's deletion notice
 * destroys it.
 */
#include "ComponentPropertiesWindow.h"

#include "ComponentPropertiesEditor.h"
#include "XmlComponentInterface.h"

namespace ovf
{

ComponentPropertiesWindow::ComponentPropertiesWindow (juce::Component& editorToLieIn)
    : juce::DocumentWindow ("Properties", juce::Colour (0xff000000), juce::DocumentWindow::closeButton,
                            false),
      editor (editorToLieIn)
{
    setTitleBarHeight (titleBarHeight);

    // Wholly inside the editor, however it is dragged or resized.
    insideEditor.setMinimumOnscreenAmounts (0xffffff, 0xffffff, 0xffffff, 0xffffff);
    // Leaves room for the title bar and one row.
    insideEditor.setMinimumSize (100, titleBarHeight + 25);
    setConstrainer (&insideEditor);
    setResizable (true, true);

    setAlwaysOnTop (true);
    // Added hidden; showFor makes it visible once it has content and bounds.
    editor.addChildComponent (this);
    editor.addComponentListener (this);
}

ComponentPropertiesWindow::~ComponentPropertiesWindow()
{
    editor.removeComponentListener (this);
}

ComponentPropertiesWindow* ComponentPropertiesWindow::findIn (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* window = dynamic_cast<ComponentPropertiesWindow*> (child))
            return window;

    return nullptr;
}

ComponentPropertiesWindow& ComponentPropertiesWindow::showFor (juce::Component& editor,
                                                               XmlComponentInterface& widget)
{
    auto* window = findIn (editor);

    if (window == nullptr)
        window = new ComponentPropertiesWindow (editor);

    // Replacing the content deletes the previous widget's editor; false keeps the window from
    // resizing to the new one.
    window->setContentOwned (new ComponentPropertiesEditor (widget), false);

    // Five rows of 25 under the title bar, as wide as the editor allows.
    const auto area = window->getAreaInsideEditor();
    const int width = juce::jmin (preferredWidth, area.getWidth());
    // In an 800 by 600 editor the area is 792 by 592 at (4, 4), so the window is 300 by 140 at x
    // 250, with y 456 for a widget in the upper half and 4 otherwise.
    const int height = juce::jmin (titleBarHeight + 5 * 25, area.getHeight());

    // On the half of the editor the widget is not in, so that it stays in sight.
    bool widgetInUpperHalf = true;

    // A component outside this editor has no place in its coordinates, so the window then goes to
    // the bottom.
    if (auto* component = widget.getComponent(); component != nullptr && editor.isParentOf (component))
        widgetInUpperHalf = editor.getLocalArea (component, component->getLocalBounds()).getCentreY() <
                            editor.getHeight() / 2;

    const int y = widgetInUpperHalf ? area.getBottom() - height : area.getY();
    window->setBounds (area.getX() + (area.getWidth() - width) / 2, y, width, height);
    window->setVisible (true);
    window->toFront (false);
    return *window;
}

void ComponentPropertiesWindow::closeIn (juce::Component& editor)
{
    if (auto* window = findIn (editor))
        window->setVisible (false);
}

void ComponentPropertiesWindow::closeButtonPressed()
{
    setVisible (false);
}

juce::Rectangle<int> ComponentPropertiesWindow::getAreaInsideEditor()
{
    const auto area = editor.getLocalBounds().reduced (margin);
    // Keeps the limits positive when the editor is smaller than its two margins.
    insideEditor.setMaximumSize (juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()));
    return area;
}

void ComponentPropertiesWindow::parentSizeChanged()
{
    getAreaInsideEditor();
    // Reapplying the current bounds lets the constrainer pull the window back inside a shrunken
    // editor.
    setBoundsConstrained (getBounds());
}

void ComponentPropertiesWindow::componentBeingDeleted (juce::Component&)
{
    // The window lives on the heap and no member may be touched after this.
    delete this;
}

} // namespace ovf
