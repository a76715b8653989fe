/*
 * Walks up the parent chain, starting with the component itself, to find the editor around it.
 */
#include "EnclosingEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ovf
{

juce::AudioProcessorEditor* findEnclosingEditor (juce::Component* component)
{
    for (int step = 0; component != nullptr && step <= 100;
         ++step, component = component->getParentComponent())
        if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (component))
            return editor;

    return nullptr;
}

juce::Component& getOwnEditorArea (juce::Component& component)
{
    if (auto* editor = findEnclosingEditor (&component))
        return *editor;

    // A component without a parent is its own top-level component, so there is always something to
    // return.
    return *component.getTopLevelComponent();
}

} // namespace ovf
