#pragma once

#include <ovf_plugin/lookandfeel/MeterPeakValue.h>
#include <resources/EmbeddedFonts.h>

/** The decibel readout above the product's level meters: the framework's
    readout, grey below clipping, in the product's regular face. */
class MeterPeakValue : public ovf::ovf::MeterPeakValue
{
public:
    MeterPeakValue();

protected:
    juce::Font getReadoutFont (const juce::Graphics& g) const override;

private:
    SharedEmbeddedFonts fonts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterPeakValue)
};
