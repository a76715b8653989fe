#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

class XmlComponentInterface;

/** The GUI-editing overlays' "Properties" window: a small window inside the
    editor (one per editor) that shows the last pressed widget's name, size and
    position. It always lies inside the editor, whatever its size; dragging its
    title bar or its corner keeps it there. Closing it hides it; it goes with
    its editor. Message thread only. */
class ComponentPropertiesWindow : public juce::DocumentWindow, private juce::ComponentListener
{
public:
    static constexpr int margin = 4;
    static constexpr int preferredWidth = 300;
    static constexpr int titleBarHeight = 15;

    /** Shows the editor's window (making it on first use) with the widget's
        properties, on the half of the editor away from the widget. */
    static ComponentPropertiesWindow& showFor (juce::Component& editor, XmlComponentInterface& widget);

    /** The editor's window, or null when none has been made. */
    static ComponentPropertiesWindow* findIn (juce::Component& editor);

    /** Hides the editor's window, if any. */
    static void closeIn (juce::Component& editor);

    ~ComponentPropertiesWindow() override;

    void closeButtonPressed() override;
    void parentSizeChanged() override;

private:
    explicit ComponentPropertiesWindow (juce::Component& editor);

    /** The editor less the margin, which also limits the window's size. */
    juce::Rectangle<int> getAreaInsideEditor();

    /** The window goes with the editor it lies in. */
    void componentBeingDeleted (juce::Component& component) override;

    juce::Component& editor;
    juce::ComponentBoundsConstrainer insideEditor;

    JUCE_DECLARE_NON_COPYABLE (ComponentPropertiesWindow)
};

} // namespace ovf
