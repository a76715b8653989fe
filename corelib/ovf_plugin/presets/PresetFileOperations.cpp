/*
 * Carries out the preset library's file actions: rename, new folder, move or copy, trash and
 * reveal. Each operation that may need an answer is an object that starts work in its constructor,
 * shows its question through the context's dialogs and goes on from the answer callback until it
 * is done. LibraryOperationList keeps such objects alive meanwhile. The file functions return an
 * error text, empty on success, which is shown through the context. The menu functions at the end
 * start these operations or act at once.
 */
#include "PresetFileOperations.h"

#include <ovf_core/utils/ErrorReporting.h>

#include <algorithm>

namespace ovf
{

namespace
{
const char* const managerSourceName = "corelib\\ovf_plugin\\presets\\configuration_view_manager";

const char* const textMoveOrCopyFailed = "Move or copy failed.";

/** The name a prompt starts with: the item's name without its extension. */
juce::String nameWithoutExtension (const LibraryFile& node)
{
    // The super-root has no extension to drop (and reports being asked).
    if (dynamic_cast<const LibrarySuperRoot*> (&node) != nullptr)
        return node.getName();

    // The prompt shows "Lead" for a file "Lead.xyz", so the user edits the name alone; rename puts
    // the extension back.
    return node.withExtension ({})->getName();
}

/** What failed and why, as two sentences: "Could not rename. A file or
    folder with this name already exists." */
juce::String describeFailure (const juce::String& whatFailed, const juce::String& reason)
{
    const auto sentence = [] (juce::String text)
    {
        // Text that already ends in a stop, mark or bracket stays as it is, so "Could not rename"
        // gains a full stop but "Failed." does not get a second one.
        text = text.trim();
        return text.isEmpty() || juce::String (".!?)").containsChar (text.getLastCharacter()) ? text
                                                                                              : text + ".";
    };

    return sentence (whatFailed) + " " + sentence (reason);
}
} // namespace

//==============================================================================
void LibraryOperationContext::refreshView() const
{
    // Both callbacks in the context are optional; an unset one is skipped.
    if (refresh)
        refresh();
}

void LibraryOperationContext::showError (const juce::String& text) const
{
    if (postError)
        postError (text);
}

//==============================================================================
LibraryOperation::LibraryOperation (const LibraryOperationContext& operationContext)
    : context (operationContext)
{
}

LibraryOperation::~LibraryOperation() = default;

void LibraryOperation::keepQuestion (std::unique_ptr<juce::Component> question)
{
    // This can run inside the button handler of the question just answered, so that question must
    // not be destroyed yet. It is parked here instead, and the one parked before it goes. When
    // question 2 opens, question 1 is parked; when question 3 opens, question 1 is destroyed and
    // question 2 parked.
    answeredQuestion = std::move (openQuestion);
    openQuestion = std::move (question);
}

//==============================================================================
void LibraryOperation::askForName (const LibraryFile::Ptr& node, const juce::String& title,
                                   const juce::String& message, const juce::String& whatFailed,
                                   std::function<juce::String (const juce::String&)> apply)
{
    std::unique_ptr<juce::Component> prompt;

    // The callback captures this, so the operation must stay at its address while the prompt is
    // open. Destroying the operation withdraws the prompt with it.
    if (node != nullptr && context.dialogs != nullptr && context.dialogParent != nullptr)
        prompt = context.dialogs->askForName (
            *context.dialogParent, title, message, nameWithoutExtension (*node),
            [this, whatFailed, apply = std::move (apply)] (bool accepted, const juce::String& name)
            {
                // A further button press after the operation is done must not apply the name
                // again.
                if (isDone())
                    return;

                if (accepted)
                {
                    const auto error = apply (name);

                    if (error.isNotEmpty())
                        context.showError (describeFailure (whatFailed, error));

                    // The view is refreshed after a failure too, but not after a cancel, which
                    // changes nothing.
                    context.refreshView();
                }

                finish();
            });

    // No answer will come without a prompt, so the operation ends here and the list can drop it.
    if (prompt == nullptr)
        finish();

    keepQuestion (std::move (prompt));
}

void LibraryOperationList::add (std::unique_ptr<LibraryOperation> operation)
{
    // Finished operations are removed when the next one is added, not when they finish, because
    // they finish inside their own callbacks and would be destroyed while still running. One that
    // was already done on arrival also stays until the next add.
    operations.erase (std::remove_if (operations.begin(), operations.end(),
                                      [] (const std::unique_ptr<LibraryOperation>& o)
                                      { return o->isDone(); }),
                      operations.end());

    if (operation != nullptr)
        operations.push_back (std::move (operation));
}

void LibraryOperationList::clear()
{
    // Destroys unfinished operations as well, which withdraws their open questions.
    operations.clear();
}

//==============================================================================
RenameOperation::RenameOperation (const LibraryOperationContext& operationContext,
                                  LibraryFile::Ptr nodeToRename)
    : LibraryOperation (operationContext), node (std::move (nodeToRename))
{
    askForName (node, "RENAME", "Enter New Name", "Could not rename",
                [this] (const juce::String& name) { return rename (node, name, context.extension); });
}

juce::String RenameOperation::rename (const LibraryFile::Ptr& node, const juce::String& newName,
                                      const juce::String& extension)
{
    if (node == nullptr)
        return textMoveOrCopyFailed;

    const auto nameError = checkLibraryItemName (newName);

    if (nameError.isNotEmpty())
        return nameError;

    // Only ever a sibling: the name cannot leave the item's own folder.
    const auto folder = node->getParent();
    auto destination = folder != nullptr ? folder->getChild (newName) : nullptr;

    // The extension is set for files only: renaming a file to "Pad" with extension ".xyz" gives
    // "Pad.xyz", while a folder becomes plain "Pad".
    if (destination != nullptr && ! node->isDirectory())
        destination = destination->withExtension (extension);

    // moveTo refuses a top-level item, a missing destination and an existing
    // item at the new name alike.
    return node->moveTo (destination);
}

//==============================================================================
NewFolderOperation::NewFolderOperation (const LibraryOperationContext& operationContext,
                                        LibraryFile::Ptr baseNode)
    : LibraryOperation (operationContext), node (std::move (baseNode))
{
    askForName (node, "NEW FOLDER", "Enter name for new folder", "Could not create the folder",
                [this] (const juce::String& name) { return createFolderIn (node, name); });
}

juce::String NewFolderOperation::createFolderIn (const LibraryFile::Ptr& node, const juce::String& name)
{
    const auto nameError = checkLibraryItemName (name);

    if (nameError.isNotEmpty())
        return nameError;

    // On a folder the new one goes inside it; on a file it goes beside the file.
    const auto base = node == nullptr ? nullptr : (node->isDirectory() ? node : node->getParent());
    const auto folder = base != nullptr ? base->getChild (name) : nullptr;

    if (folder == nullptr)
        return "A folder cannot be made here.";

    return folder->createFolder();
}

//==============================================================================
MoveOperation::MoveOperation (const LibraryOperationContext& operationContext, LibraryFile::List sourceItems,
                              LibraryFile::Ptr destinationFolder, bool copyItems)
    : LibraryOperation (operationContext), sources (std::move (sourceItems)), copy (copyItems),
      destination (std::move (destinationFolder))
{
    if (destination == nullptr)
    {
        reportSystemError (errorLevelError, managerSourceName, 345, "Error with destination.");
        // Aborting here makes run finish on its first pass, before it would use the null
        // destination.
        state = abort;
    }
    else if (destination->isReadOnly())
    {
        context.showError ("Destination folder is read-only");
        state = abort;
    }

    run();
}

void MoveOperation::answer (int buttonIndex)
{
    if (isDone())
        return;

    // The button index becomes the state directly, so the order of the buttons in askAboutConflict
    // must match the numbering of the states. An index outside that range aborts.
    state = buttonIndex >= abort && buttonIndex <= skipAll ? buttonIndex : abort;
    run();
}

// Works through the sources from the last to the first and returns early only on a failure or
// while a question is open. The source in question stays in the list, so answer can call run again
// and meet the same item with the new state. With a, b and c where only c conflicts, the first
// pass asks about c; "Skip" drops c, then b and a are moved without a question and the operation
// finishes.
void MoveOperation::run()
{
    for (;;)
    {
        if (state == abort || sources.isEmpty())
        {
            finish();
            context.refreshView();
            return;
        }

        const LibraryFile::Ptr source = sources.getLast();
        const auto target = source != nullptr ? destination->getChild (source->getName()) : nullptr;
        const bool conflict = target != nullptr && target->exists();

        // Skipping comes before checkStep, so an item the user chose to skip cannot fail the
        // batch.
        if (conflict && (state == skipOne || state == skipAll))
        {
            // A single "Skip" is used up by this item, so the next conflict asks again; "Skip All"
            // stays in force.
            if (state == skipOne)
                state = askNext;

            sources.removeLast();
            continue;
        }

        // Checked before asking, so the user is not asked about a step that would be refused
        // anyway.
        auto error = checkStep (source, target);

        if (error.isNotEmpty())
            return fail (error);

        if (conflict && state != replaceOne && state != replaceAll)
        {
            askAboutConflict();
            // Items moved before this conflict show up while the question is open.
            context.refreshView();

            // The state is abort here when no question could be shown; the next pass then finishes
            // the operation.
            if (state != abort)
                return;

            continue;
        }

        error = carryOut (source, target);

        if (error.isNotEmpty())
            return fail (error);

        if (state == replaceOne)
            state = askNext;

        sources.removeLast();
    }
}

juce::String MoveOperation::checkStep (const LibraryFile::Ptr& source, const LibraryFile::Ptr& target) const
{
    if (source == nullptr || target == nullptr)
        return textMoveOrCopyFailed;

    // Moving folder A into its own sub-folder B gives the target A/B/A, which lies inside A.
    if (! copy && target->isAChildOf (source))
        return "Move destination is the same as, or inside, the source location.";

    if (source->isSameAs (target))
        return "Source and destination are the same file.";

    // A folder has no text to copy: it would arrive as an empty file.
    if (! source->exists() || (copy && source->isDirectory()))
        return textMoveOrCopyFailed;

    return {};
}

juce::String MoveOperation::carryOut (const LibraryFile::Ptr& source, const LibraryFile::Ptr& target) const
{
    if (copy)
    {
        juce::String text;
        // The text is read in full before the target is written, so a failed read leaves the
        // target as it was.
        const auto error = source->read (text);
        return error.isNotEmpty() ? error : target->write (text);
    }

    if (! target->exists())
        return source->moveTo (target);

    // The source's own refusals come before anything happens to the item it
    // is to replace, and the replaced item can be restored from the trash
    // should the move still fail.
    if (source->isTopLevel() || source->isReadOnly())
        return source->moveTo (target);

    if (target->isReadOnly())
        return "Trying to overwrite a read-only file.";

    const auto trashError = target->moveToTrash();

    if (trashError.isNotEmpty())
        return "The item to replace could not go to the trash: " + trashError;

    // If this fails, the replaced item is already in the trash, so the message has to say where it
    // went.
    const auto moveError = source->moveTo (target);
    return moveError.isEmpty() ? moveError : moveError + " The item it was to replace is in the trash.";
}

void MoveOperation::askAboutConflict()
{
    std::unique_ptr<juce::Component> question;

    if (context.dialogs != nullptr && context.dialogParent != nullptr)
        question = context.dialogs->askQuestion (
            *context.dialogParent,
            "A file with the same name was found in the target location. What do you want to do?",
            {"Abort", "Replace", "Replace All", "Skip", "Skip All"}, 0,
            [this] (int button) { answer (button); });

    // Nobody to ask: stop, changing nothing more.
    if (question == nullptr)
        state = abort;

    keepQuestion (std::move (question));
}

// One error ends the whole batch: the remaining sources are not touched, and those already moved
// or copied stay at the destination.
void MoveOperation::fail (const juce::String& error)
{
    context.showError ("Could not move or copy file. (" + error + ")");
    state = abort;
    finish();
}

//==============================================================================
namespace LibraryFileMenu
{
juce::PopupMenu create (const LibraryFile& node)
{
    const bool writable = ! node.isReadOnly();
    // A top-level item can take a new folder but cannot itself be renamed or sent to the trash.
    const bool changeable = writable && ! node.isTopLevel();

    juce::PopupMenu menu;
    menu.addItem (renameItem, "Rename", changeable);
    menu.addItem (newFolderItem, "New Folder", writable);
    menu.addSeparator();
    menu.addItem (moveToTrashItem, "Move to Trash", changeable);
    menu.addSeparator();
    menu.addItem (showInExplorerItem, "Show in Explorer");
    menu.addItem (refreshItem, "Refresh");
    return menu;
}

bool handleChoice (int itemId, const LibraryFile::Ptr& node, const LibraryOperationContext& context,
                   LibraryOperationList& pending)
{
    if (node == nullptr)
        return false;

    switch (itemId)
    {
        case renameItem:
            pending.add (std::make_unique<RenameOperation> (context, node));
            break;
        case newFolderItem:
            pending.add (std::make_unique<NewFolderOperation> (context, node));
            break;
        case moveToTrashItem:
            moveToTrash (node, context);
            break;
        case showInExplorerItem:
            reveal (node, context);
            break;
        case refreshItem:
            context.refreshView();
            break;
        default:
            // An id that is not one of the menu's own is reported as not handled.
            return false;
    }

    return true;
}

void moveToTrash (const LibraryFile::Ptr& node, const LibraryOperationContext& context)
{
    // The node must not be null here; handleChoice checks that before it calls.
    const auto error = node->moveToTrash();

    if (error.isNotEmpty())
        context.showError ("Could not move to the trash. (" + error + ")");

    context.refreshView();
}

void reveal (const LibraryFile::Ptr& node, const LibraryOperationContext& context)
{
    // Only a disk file has a path to show. If the context has no reveal function, nothing happens
    // and no error is shown.
    if (auto* disk = dynamic_cast<const LibraryDiskFile*> (node.get()))
    {
        if (context.reveal)
            context.reveal (disk->getFile());

        return;
    }

    context.showError ("This isn't a real disk file so you can't reveal it in the finder/explorer");
}
} // namespace LibraryFileMenu

} // namespace ovf
