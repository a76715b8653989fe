#include "XmlDialogBox.h"

#include "../xci/XciFactoryMap.h"

namespace ovf::ovf
{

namespace
{
const XciRegistration<XmlDialogBox> registration ("errordialog");
} // namespace

XmlDialogBox::XmlDialogBox (const ObjConfig& objConfig) : XmlComponentInterface (objConfig)
{
    if (objConfig.messageRouter != nullptr)
        handler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*objConfig.messageRouter);
}

XmlDialogBox::~XmlDialogBox() = default;

void XmlDialogBox::configure()
{
    // Adding the same name again replaces the function: a second configure
    // neither subscribes twice nor shows each text twice.
    if (handler == nullptr)
        return;

    handler->addHandler (MessageNames::systemError,
                         [this] (const Msg& message) { box.showMessage (message.payload.toString()); });
}

} // namespace ovf::ovf
