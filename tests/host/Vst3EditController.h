#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The VST3 interfaces the host tests use, as JUCE's hosting code includes them.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor", "-Wunused-parameter", "-Wextra-semi")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

/** The component of a VST3 instance loaded by JUCE's hosting classes; null
    for another format. Not counted: the instance keeps it. */
Steinberg::Vst::IComponent* findVst3Component (juce::AudioPluginInstance& instance);

/** An edit controller of its own for a hosted VST3 instance, made by the
    plug-in's factory and connected to the instance's component as a host
    connects one, for the requests that JUCE's hosting classes answer with a
    guess of their own when the plug-in refuses them. */
class Vst3EditController
{
public:
    /** For an instance of the VST3 bundle with this description. */
    Vst3EditController (juce::AudioPluginInstance& instance, const juce::PluginDescription& description);
    ~Vst3EditController();

    /** Null when the controller could not be made or connected. */
    Steinberg::Vst::IEditController* get() const noexcept { return controller; }

    /** The id of the parameter with this title; -1 when there is none. */
    Steinberg::int64 findParameterId (const juce::String& title) const;

private:
    void release();

    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Vst3EditController)
};
