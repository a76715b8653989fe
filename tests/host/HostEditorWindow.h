#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's editor in a real top-level window, as a host shows it. The
    host owns the editor and deletes it before the instance. */
class HostEditorWindow
{
public:
    /** The window's top left corner at the screen position. */
    explicit HostEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> position = {});
    ~HostEditorWindow();

    /** The host-side editor component: the plug-in draws into its own X
        window embedded in it, sized by the plug-in. */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window {"Vexamond Sola", juce::Colours::black, 0};
};
