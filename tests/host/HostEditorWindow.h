#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

/** The plug-in's editor in a real top-level window, as a host shows it. The
    host owns the editor and deletes it before the instance. */
class HostEditorWindow
{
public:
    /** The window's top-left corner goes to the given screen position. */
    explicit HostEditorWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft = {});
    ~HostEditorWindow();

    /** The host-side editor component: the plug-in draws into its own X
        window embedded in it, sized by the plug-in. */
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    /** What the X server shows of this area of the editor (in the editor's
        coordinates): the plug-in's own drawing, which the host cannot paint. */
    juce::Image captureFromScreen (juce::Rectangle<int> editorArea) const;

    /** Runs the host's message loop, doing the step between looks, until
        more than `pixels` of the area (in the editor's coordinates) differ
        from what it showed at first; fails the test when they do not. */
    bool waitUntilDrawingChanges (juce::Rectangle<int> editorArea, int pixels,
                                  const std::function<void()>& step, const char* what) const;

    /** Where the host's editor component lies in its top-level window. */
    juce::Rectangle<int> getEditorBoundsInWindow() const;

    /** Every X window shown below the host's top-level window (the
        plug-in's, and any the host embeds it in), in the top-level window's
        coordinates. */
    std::vector<juce::Rectangle<int>> getEmbeddedWindowBounds() const;

private:
    /** Whether the plug-in's window is embedded and shows its drawing. */
    bool showsThePlugInsDrawing() const;

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::DocumentWindow window {"Vexamond Sola", juce::Colours::black, 0};
};

/** Moves the X pointer to the screen position, as a user's mouse does. */
void movePointerTo (juce::Point<int> screenPosition);

/** How many pixels differ between two images of one size. */
int countDifferentPixels (const juce::Image& a, const juce::Image& b);
