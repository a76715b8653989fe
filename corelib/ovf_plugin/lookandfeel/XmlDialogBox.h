#pragma once

#include "../interthread/AutoMessageHandler.h"
#include "../xci/XmlComponentInterface.h"
#include "DialogBox.h"

namespace ovf::ovf
{

/** Widget type "errordialog": shows the texts of "system/error" messages
    in a DialogBox. */
class XmlDialogBox : public XmlComponentInterface
{
public:
    explicit XmlDialogBox (const ObjConfig& config);
    ~XmlDialogBox() override;

    juce::Component* getComponent() override { return &box; }
    void configure() override;

    DialogBox& getDialogBox() noexcept { return box; }

private:
    AutoMessageHandler<MessageRouterProxy> handler;
    DialogBox box;

    JUCE_DECLARE_NON_COPYABLE (XmlDialogBox)
};

} // namespace ovf::ovf
