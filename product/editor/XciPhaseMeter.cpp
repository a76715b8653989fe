#include "XciPhaseMeter.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<XciPhaseMeter> registration ("phasemeter");

/** Silence for samples that are not finite, so that they count as agreement. */
float finiteOrSilence (float sample) noexcept
{
    return std::isfinite (sample) ? sample : 0.0f;
}
} // namespace

XciPhaseMeter::XciPhaseMeter (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext), streamManager (buildContext.streamListenerManager)
{
}

XciPhaseMeter::~XciPhaseMeter() = default;

void XciPhaseMeter::configure()
{
    const auto source = getDefinition().getAttribute ("source");

    if (streamManager != nullptr)
    {
        // Configure runs at every attach: a changed source replaces the old subscription.
        if (source.isVoid() || source.toString() != listenedStream)
            streamManager->removeListener (this);

        if (! source.isVoid())
            streamManager->addListener (source.toString(), this);
    }

    listenedStream = source.isVoid() ? juce::String() : source.toString();
}

void XciPhaseMeter::streamDataReceived (const juce::String&, const juce::AudioBuffer<float>& block,
                                        double sampleRate)
{
    // The low-pass needs its cut-off below half the rate; anything else would
    // fill the filter with values that are not numbers for good.
    if (block.getNumChannels() < 2 || ! std::isfinite (sampleRate) || sampleRate <= 2.0 * cutOffFrequency)
        return;

    if (sampleRate != rememberedSampleRate)
    {
        filter.setCoefficients (juce::IIRCoefficients::makeLowPass (sampleRate, cutOffFrequency));
        rememberedSampleRate = sampleRate;
    }

    const bool cleared = block.hasBeenCleared();
    const auto* left = block.getReadPointer (0);
    const auto* right = block.getReadPointer (1);
    float correlation = 0.0f;

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        const float l = cleared ? 0.0f : finiteOrSilence (left[i]);
        const float r = cleared ? 0.0f : finiteOrSilence (right[i]);
        const float sign = (l < 0.0f) == (r < 0.0f) ? 1.0f : -1.0f;
        correlation = juce::jlimit (-1.0f, 1.0f, filter.processSingleSampleRaw (sign));
    }

    if (block.getNumSamples() > 0)
        meter.setCorrelation (correlation);
}
