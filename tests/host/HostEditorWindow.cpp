#include "HostEditorWindow.h"

#include "HostedPlugin.h"

namespace
{
// Long enough for the plug-in's window to be created, embedded and sized.
constexpr int openMilliseconds = 500;
constexpr int closeMilliseconds = 100;
} // namespace

HostEditorWindow::HostEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> position)
    : editor (instance.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    window.setContentNonOwned (editor.get(), true);
    window.setTopLeftPosition (position);
    window.setVisible (true);
    HostedPlugin::pump (openMilliseconds);
}

HostEditorWindow::~HostEditorWindow()
{
    window.setVisible (false);
    window.clearContentComponent();
    editor.reset();
    HostedPlugin::pump (closeMilliseconds);
}
