/*
 * Keeps at most one focus outline, moved by the desktop's focus callback or directly by update().
 * The outline is dropped unless the focused component lies inside this editor and is not a text
 * editor.
 */
#include "KeyboardFocusMark.h"

namespace ovf
{

KeyboardFocusMark::KeyboardFocusMark (juce::Component& editorToMark) : editor (editorToMark)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyboardFocusMark::~KeyboardFocusMark()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    outline.reset();
}

void KeyboardFocusMark::update()
{
    globalFocusChanged (juce::Component::getCurrentlyFocusedComponent());
}

void KeyboardFocusMark::globalFocusChanged (juce::Component* focused)
{
    const bool ownControl = focused != nullptr && focused != &editor && editor.isParentOf (focused) &&
                            dynamic_cast<juce::TextEditor*> (focused) == nullptr;

    if (! ownControl)
    {
        outline.reset();
        marked = nullptr;
        return;
    }

    // Without the outline test, a control whose look-and-feel returned no outline would not be
    // tried again.
    if (focused == marked.getComponent() && outline != nullptr)
        return;

    outline = focused->getLookAndFeel().createFocusOutlineForComponent (*focused);
    marked = focused;

    if (outline != nullptr)
        outline->setOwner (focused);
}

} // namespace ovf
