#pragma once

#include "../interthread/AutoMessageHandler.h"
#include "../lookandfeel/FlexibleMeter.h"
#include "XmlComponentInterface.h"

namespace ovf
{
namespace ovf
{

/** A single level bar driven by messages: each "notify/flex_meter_level"
    sets its level to the payload's number. The bar shows its own readout. */
class XmlFlexibleMeter : public ::ovf::XmlComponentInterface
{
public:
    explicit XmlFlexibleMeter (const ObjConfig& config);
    ~XmlFlexibleMeter() override;

    juce::Component* getComponent() override { return &meter; }
    void configure() override {}

    FlexibleMeter& getMeter() noexcept { return meter; }

private:
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> handler;
    FlexibleMeter meter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlFlexibleMeter)
};

} // namespace ovf
} // namespace ovf
