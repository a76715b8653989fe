/*
 * Polls three sources every 500 ms and keeps at most one dialog on screen. Router messages become
 * records in two queues; each tick picks the first record found in the system error buffer, the
 * error queue or the notice queue, in that order, and passes it to show. The record stays where it
 * is until dialogClosed removes it through its sender, and a later tick moves on to the next.
 * recordShown links these steps and keeps the record on display from being shown twice.
 */
#include "ErrorMessageManager.h"

#include "../../ovf_core/utils/CrashSubmitter.h"
#include "../../ovf_core/utils/SystemErrorBuffer.h"
#include "../lookandfeel/LookAndFeelOV.h"

namespace ovf
{

ErrorMessageQueue::ErrorMessageQueue (MessageRouterProxy& router, const juce::String& messageName)
    : handler (router)
{
    handler.addHandler (messageName,
                        [this] (const Msg& message)
                        {
                            ErrorRecord record;
                            record.message = message.payload.toString();
                            record.levelName = "NOTICE";
                            record.level = 2;
                            // Lets dialogClosed take the record out of the queue it came from.
                            record.sender = this;
                            addUnlessPending (record, maxPending);
                        });
}

ErrorMessageManager::ErrorMessageManager (juce::Component& ownerToUse, MessageRouterProxy& router)
    : owner (ownerToUse), errorQueue (router, MessageNames::notifyError),
      noticeQueue (router, MessageNames::notifyNotice), reportSubmitter (
                                                            [] (const juce::String& description)
                                                            {
                                                                SharedCrashSubmitter submitter;
                                                                submitter->submitReport (description);
                                                            })
{
    startTimer (timerPeriodMs);
}

ErrorMessageManager::~ErrorMessageManager()
{
    stopTimer();
}

void ErrorMessageManager::timerCallback()
{
    ErrorRecord record;
    bool found = false;

    if (auto* buffer = SystemErrorBuffer::getInstanceWithoutCreating())
        found = buffer->getOldest (record);

    if (! found)
        found = errorQueue.getOldest (record);

    if (! found && ! noticeHold)
        found = noticeQueue.getOldest (record);

    if (found)
    {
        show (record);
        return;
    }

    // With nothing to show the dialog goes too, whether the user has just closed it or its notice
    // is now held back; a held notice stays queued.
    recordShown = ErrorRecord();
    dialog.reset();
}

void ErrorMessageManager::dialogClosed (int)
{
    if (recordShown.level == -1)
        return;

    if (recordShown.sender != nullptr)
        recordShown.sender->removeMatching (recordShown);

    // The dialog object is left alone here and is deleted or replaced at the next tick. Clearing
    // the record lets an equal error raised later be shown and reported again.
    recordShown = ErrorRecord();
}

void ErrorMessageManager::show (const ErrorRecord& record)
{
    // Still on screen: neither a second dialog nor a second report.
    if (record == recordShown)
        return;

    dialog.reset();
    dialog = std::make_unique<GenericDialog>();
    dialog->setText (makeDialogText (record));
    dialog->addButton ("Ok", 0);
    dialog->setListener (this);
    dialog->showOverEditor (&owner);
    dialog->setBounds (dialog->getBounds().withSizeKeepingCentre (juce::jmin (dialog->getWidth(), 400),
                                                                  juce::jmin (dialog->getHeight(), 400)));

    recordShown = record;

    if (crashReportPermission && reportSubmitter)
        reportSubmitter (describe (record));
}

juce::String ErrorMessageManager::describe (const ErrorRecord& record)
{
    if (record.file.isEmpty())
        return record.message;

    return record.levelName + " [" + record.file + "/" + record.line + "] " + record.message;
}

juce::AttributedString ErrorMessageManager::makeDialogText (const ErrorRecord& record)
{
    auto heading = record.levelName;
    auto body = record.message;

    // The first "**" splits heading from body: "Disk full**Free some space" gets the heading "Disk
    // full" instead of the level name. Any later "**" stays in the body.
    if (record.message.contains ("**"))
    {
        heading = record.message.upToFirstOccurrenceOf ("**", false, false);
        body = record.message.fromFirstOccurrenceOf ("**", false, false);
    }

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (heading + "\n\n", getStandardFont (10.0f).boldened(), brightGrey);
    text.append (body + "\n", getStandardFont (5.0f), standardGrey);

    if (record.line.isNotEmpty())
    {
        // Handles both kinds of path separator: "a\b/c" becomes "c", and a name without one is
        // kept whole.
        const auto fileName =
            record.file.replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false);
        text.append ("\n\n" + fileName + " " + record.line, juce::Font (11.0f), standardGrey);
    }

    return text;
}

} // namespace ovf
