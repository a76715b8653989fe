#pragma once

#include "../../ovf_core/utils/ErrorRecord.h"
#include "../interthread/AutoMessageHandler.h"
#include "../lookandfeel/GenericDialog.h"

#include <functional>
#include <memory>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{

/** The texts posted under one message name, as records waiting to be shown.
    A text already waiting is not queued again; more than
    ErrorMessageQueue::maxPending waiting records: the rest are dropped. */
class ErrorMessageQueue : public ErrorQueueBase
{
public:
    static constexpr int maxPending = 5;

    ErrorMessageQueue (MessageRouterProxy& router, const juce::String& messageName);

private:
    AutoMessageHandler<MessageRouterProxy> handler;

    JUCE_DECLARE_NON_COPYABLE (ErrorMessageQueue)
};

/** Shows the module's system errors, then the editor's posted errors, then
    its notices, one at a time in a dialog over the editor. A record leaves
    its queue when its dialog is closed; while the crash-report permission is
    set, every record shown is also handed to the crash-report submitter.
    One per open editor; message thread only. */
class ErrorMessageManager : public AlignedTimer, public GenericDialog::Listener
{
public:
    static constexpr int timerPeriodMs = 500;

    /** Where the text of a shown record goes while reports are allowed. */
    using ReportSubmitter = std::function<void (const juce::String& description)>;

    /** owner: the component whose editor the dialogs are shown over. */
    ErrorMessageManager (juce::Component& owner, MessageRouterProxy& router);
    ~ErrorMessageManager() override;

    /** While set, notices wait; errors still show. */
    void setNoticeHold (bool shouldHold) noexcept { noticeHold = shouldHold; }
    bool getNoticeHold() const noexcept { return noticeHold; }

    /** While set, every record shown is sent as a crash report. Off until
        the editor sets it from the user's answer. */
    void setCrashReportPermission (bool allowed) noexcept { crashReportPermission = allowed; }
    bool getCrashReportPermission() const noexcept { return crashReportPermission; }

    /** Replaces the module's crash-report submitter (tests). */
    void setReportSubmitter (ReportSubmitter submitter) { reportSubmitter = std::move (submitter); }

    void timerCallback() override;
    void dialogClosed (int buttonIndex) override;

    GenericDialog* getDialog() const noexcept { return dialog.get(); }

    /** The record on screen; level -1 when none. */
    const ErrorRecord& getRecordShown() const noexcept { return recordShown; }

    /** The crash-report text of a record. */
    static juce::String describe (const ErrorRecord& record);

    /** The dialog text of a record: its heading, body and source line. */
    static juce::AttributedString makeDialogText (const ErrorRecord& record);

private:
    void show (const ErrorRecord& record);

    juce::Component& owner;
    std::unique_ptr<GenericDialog> dialog;
    ErrorMessageQueue errorQueue;
    ErrorMessageQueue noticeQueue;
    bool noticeHold = false;
    ErrorRecord recordShown;
    bool crashReportPermission = false; // nothing is sent before the user has said yes
    ReportSubmitter reportSubmitter;

    JUCE_DECLARE_NON_COPYABLE (ErrorMessageManager)
};

} // namespace ovf
