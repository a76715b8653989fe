#pragma once

#include "../interthread/AutoMessageHandler.h"
#include "../xci/XmlComponentInterface.h"
#include "DialogBox.h"

#include <memory>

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
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> handler; // none without a router
    DialogBox box;

    JUCE_DECLARE_NON_COPYABLE (XmlDialogBox)
};

} // namespace ovf::ovf
