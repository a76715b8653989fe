#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The process's one "Properties" desktop window for the GUI-editing overlays.
    Editors of several plug-in instances share it, so its creation is guarded
    by a process-wide lock; closing it deletes it. Message thread only apart
    from that creation guard. */
class ComponentPropertiesWindow : public juce::DocumentWindow, private juce::DeletedAtShutdown
{
public:
    ComponentPropertiesWindow();
    ~ComponentPropertiesWindow() override;

    void closeButtonPressed() override;

    JUCE_DECLARE_SINGLETON (ComponentPropertiesWindow, false)

private:
    JUCE_DECLARE_NON_COPYABLE (ComponentPropertiesWindow)
};

} // namespace ovf
