/*
 * Links a level bar to the message router for as long as the widget lives.
 */
#include "XmlFlexibleMeter.h"

#include "XciFactoryMap.h"

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XmlFlexibleMeter> registration ("flex_meter");
}

XmlFlexibleMeter::XmlFlexibleMeter (const ObjConfig& buildContext)
    : ::ovf::XmlComponentInterface (buildContext)
{
    // Without a router the handler stays null and no message moves the bar, but the widget can
    // still be placed and shown.
    if (buildContext.messageRouter == nullptr)
        return;

    handler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*buildContext.messageRouter);
    handler->addHandler ("notify/flex_meter_level",
                         [this] (const Msg& message) { meter.setLevel ((float) (double) message.payload); });
}

XmlFlexibleMeter::~XmlFlexibleMeter()
{
    // Unsubscribed before the bar that its function writes goes.
    handler.reset();
}

} // namespace ovf
} // namespace ovf
