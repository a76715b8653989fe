#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

class MessageRouterProxy;
class PluginStore;
struct ParameterGestureState;
class ConfigurationTarget;
class AudioStreamListenerManager;

/** What every widget is built with: where it sits in the definition and the
    editor-wide objects it talks to. A plain copyable record that owns none of
    what it points to; copying it shares the node. */
struct ObjConfig
{
    juce::String name;
    MessageRouterProxy* messageRouter = nullptr;
    juce::ValueTree node;
    PluginStore* store = nullptr;
    juce::String objectPath;
    ParameterGestureState* gestures = nullptr;
    juce::Array<ConfigurationTarget*>* configurationTargets = nullptr;
    AudioStreamListenerManager* streamListenerManager = nullptr;
};

} // namespace ovf
