#pragma once

#include "FlexibleMeter.h"

#include <ovf_plugin/xci/XmlMeterFlexMultiChannel.h>

/** The product's level meter of one audio stream: the framework's meter with
    the product's bars, under one shared decibel readout along the top. */
class XmlMeterFlexMultiChannel : public ovf::ovf::XmlMeterFlexMultiChannel
{
public:
    explicit XmlMeterFlexMultiChannel (const ovf::ObjConfig& config);

    void resized() override;

protected:
    std::unique_ptr<ovf::ovf::FlexibleMeter> createBar() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlMeterFlexMultiChannel)
};
