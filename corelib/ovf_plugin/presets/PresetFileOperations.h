#pragma once

#include "LibraryDialogs.h"
#include "config_library_file.h"

#include <functional>
#include <memory>
#include <vector>

namespace ovf
{

/** What a file operation of the preset manager works with: where it asks
    its questions, how it reports a failure, how it shows the result and how
    it reveals a disk item. The functions may be empty (then nothing happens
    for them). */
struct LibraryOperationContext
{
    /** The component the questions are shown over (the manager's view). */
    juce::Component* dialogParent = nullptr;
    LibraryDialogs* dialogs = nullptr;

    /** The presets' file extension, without the dot. */
    juce::String extension;

    /** Shows the library as it is now on disk. */
    std::function<void()> refresh;

    /** Shows an error message to the user. */
    std::function<void (const juce::String&)> postError;

    /** Shows a disk item in the desktop's file browser. */
    std::function<void (const juce::File&)> reveal;

    void refreshView() const;
    void showError (const juce::String& text) const;
};

/** A file operation that may wait for the user: it lives in its view's
    pending list from its start until it is done. */
class LibraryOperation
{
public:
    explicit LibraryOperation (const LibraryOperationContext& context);
    virtual ~LibraryOperation();

    bool isDone() const noexcept { return done; }

protected:
    void finish() noexcept { done = true; }

    /** Keeps a question open; the one it replaces stays alive until the next
        one, because its answer may be what is running now. */
    void keepQuestion (std::unique_ptr<juce::Component> question);

    /** Asks for a name, offering the node's own, and hands an accepted one to
        apply; an error text that apply returns is shown as the sentence
        whatFailed followed by it, and the view is refreshed. Without a node
        or a place to ask, the operation ends at once. */
    void askForName (const LibraryFile::Ptr& node, const juce::String& title, const juce::String& message,
                     const juce::String& whatFailed, std::function<juce::String (const juce::String&)> apply);

    LibraryOperationContext context;

private:
    bool done = false;
    std::unique_ptr<juce::Component> openQuestion, answeredQuestion;

    JUCE_DECLARE_NON_COPYABLE (LibraryOperation)
};

/** The operations a view started and that have not finished. */
class LibraryOperationList
{
public:
    /** Takes the finished ones out first. */
    void add (std::unique_ptr<LibraryOperation> operation);
    void clear();
    int size() const noexcept { return (int) operations.size(); }

private:
    std::vector<std::unique_ptr<LibraryOperation>> operations;
};

/** Asks for a new name and moves the item there, inside the same folder; a
    preset keeps the presets' extension. An existing item of that name is
    never replaced: the rename is refused with an error message. */
class RenameOperation : public LibraryOperation
{
public:
    RenameOperation (const LibraryOperationContext& context, LibraryFile::Ptr node);

    /** The rename itself, once a name is known; an error text, empty on success. */
    static juce::String rename (const LibraryFile::Ptr& node, const juce::String& newName,
                                const juce::String& extension);

private:
    LibraryFile::Ptr node;
};

/** Asks for a name and makes a folder of that name in the node's folder (the
    node itself when it is a folder). */
class NewFolderOperation : public LibraryOperation
{
public:
    NewFolderOperation (const LibraryOperationContext& context, LibraryFile::Ptr node);

    /** The folder itself, once a name is known; an error text, empty on success. */
    static juce::String createFolderIn (const LibraryFile::Ptr& node, const juce::String& name);

private:
    LibraryFile::Ptr node;
};

/** Moves or copies items into a folder, one after another from the end of
    the list, asking what to do whenever an item of the same name is there
    already. A replaced item goes to the system trash, so that it can still
    be restored. Starts at once. */
class MoveOperation : public LibraryOperation
{
public:
    /** The answers to the conflict question, and the states between them. */
    enum State
    {
        abort = 0,
        replaceOne = 1,
        replaceAll = 2,
        skipOne = 3,
        skipAll = 4,
        askNext = 5
    };

    MoveOperation (const LibraryOperationContext& context, LibraryFile::List sources,
                   LibraryFile::Ptr destinationFolder, bool copy);

    int getState() const noexcept { return state; }

    /** The conflict question's answer; the run goes on with it. */
    void answer (int buttonIndex);

private:
    void run();
    juce::String checkStep (const LibraryFile::Ptr& source, const LibraryFile::Ptr& target) const;
    juce::String carryOut (const LibraryFile::Ptr& source, const LibraryFile::Ptr& target) const;
    void askAboutConflict();
    void fail (const juce::String& error);

    int state = askNext;
    LibraryFile::List sources;
    bool copy;
    LibraryFile::Ptr destination;
};

/** The right-click menu of a library item in the preset manager. */
namespace LibraryFileMenu
{
enum ItemId
{
    renameItem = 3,
    newFolderItem = 4,
    moveToTrashItem = 5,
    showInExplorerItem = 8,
    refreshItem = 9
};

juce::PopupMenu create (const LibraryFile& node);

/** Acts on the chosen item; operations that wait for the user join the
    pending list. Returns whether an item was chosen. */
bool handleChoice (int itemId, const LibraryFile::Ptr& node, const LibraryOperationContext& context,
                   LibraryOperationList& pending);

/** The item goes to the system trash; the view refreshes. */
void moveToTrash (const LibraryFile::Ptr& node, const LibraryOperationContext& context);

/** Shows a disk item in the desktop's file browser. */
void reveal (const LibraryFile::Ptr& node, const LibraryOperationContext& context);
} // namespace LibraryFileMenu

} // namespace ovf
