#include "XciPresetSaver.h"

#include "../XciFactoryMap.h"

#include <ovf_core/utils/ErrorReporting.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>
#include <ovf_plugin/interthread/SystemMessages.h>
#include <ovf_plugin/presets/configuration_target.h>

namespace ovf::ovf
{

namespace
{
const XciRegistration<XciPresetSaver> registration ("preset_saver");

// The longest file name the file systems here take, in bytes.
constexpr int maxFileNameBytes = 255;

constexpr const char* sourceFile = "corelib\\ovf_plugin\\xci\\windows\\preset_saver";

/** Takes what may stand in a name, as typed or pasted (a pasted line break
    would otherwise become blanks), up to the longest name. */
class PresetNameFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override
    {
        juce::String kept;

        for (auto c : newInput)
            if (XciPresetSaver::isNameCharacter (c))
                kept += c;

        const int room = XciPresetSaver::maxNameLength -
                         (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());
        return kept.substring (0, juce::jmax (0, room));
    }
};
} // namespace

XciPresetSaver::XciPresetSaver (const ObjConfig& buildConfig) : XmlComponentInterface (buildConfig)
{
    if (config.messageRouter != nullptr)
    {
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messageHandler->addHandlerForId (savePresetMessageId,
                                         [this] (const Msg& message)
                                         {
                                             if (! busy)
                                                 showSavePrompt (message.payload.toString());
                                         });
    }
}

XciPresetSaver::~XciPresetSaver()
{
    question.reset();
    prompt.reset();
    messageHandler.reset();
}

void XciPresetSaver::configure()
{
    setVisible (false);
}

void XciPresetSaver::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2e2d2c));
}

void XciPresetSaver::showSavePrompt (const juce::String& instanceTag)
{
    busy = true;
    target = nullptr;

    if (config.configurationTargets != nullptr)
        for (auto* candidate : *config.configurationTargets)
            if (candidate != nullptr && candidate->getInstanceTag() == instanceTag)
                target = candidate;

    if (target == nullptr)
    {
        busy = false;
        reportSystemError (errorLevelSerious, sourceFile, 61, "Serious Error");
        return;
    }

    prompt = showTextPrompt ("Save Preset", "Enter preset name", this,
                             target->getCurrentMetadata().getPresetDisplayName());
    prompt->getTextEditor()->setInputFilter (new PresetNameFilter(), true);
    prompt->setResultCallback ([this] (int buttonIndex) { promptClosed (buttonIndex); });
}

void XciPresetSaver::promptClosed (int buttonIndex)
{
    if (buttonIndex != 0)
    {
        busy = false;
        return;
    }

    // Blanks typed at either end are not part of the name.
    const auto* field = prompt != nullptr ? prompt->getTextEditor() : nullptr;
    savePreset (field != nullptr ? field->getText().trim() : juce::String());
}

bool XciPresetSaver::isNameCharacter (juce::juce_wchar c)
{
    if (c >= 0xa0)
        return true;

    return c < 0x80 && juce::CharPointer_ASCII (allowedCharacters).indexOf (c) >= 0;
}

juce::String XciPresetSaver::checkName (const juce::String& name)
{
    // The whole name is checked, not only its last part: a separator would
    // let a name climb out of the location or into a folder nobody chose.
    // Blanks at either end would give a file name that reads like another.
    if (name.trim().isEmpty() || name.trim() != name)
        return textInvalidName;

    for (auto c : name)
        if (! isNameCharacter (c))
            return textInvalidName;

    return {};
}

void XciPresetSaver::savePreset (const juce::String& name)
{
    if (target == nullptr)
    {
        busy = false;
        return;
    }

    if (const auto problem = checkName (name); problem.isNotEmpty())
    {
        refuseName (problem);
        return;
    }

    LibraryFile::List locations;
    target->getSuperRoot()->getChildFolders (locations);
    LibraryFile::Ptr file;
    juce::String reason;

    // A location that is missing (the all-users one usually is) has no
    // folder to save into, whatever its parent folders allow.
    for (auto* location : locations)
    {
        if (! location->exists())
            continue;

        if (location->isReadOnly())
        {
            if (reason.isEmpty())
                reason = textReadOnlyLocation + location->getFullPathName();

            continue;
        }

        file = location->getChild (name);
        break;
    }

    if (file == nullptr)
    {
        // A folder that is there but cannot be written is not a missing one:
        // the message says which of the two it was.
        reportSystemError (errorLevelError, sourceFile, 122, reason.isNotEmpty() ? reason : textNoLocation);
        busy = false;
        return;
    }

    auto existing = file->withExtension (target->getExtension());

    // Characters beyond ASCII take up to four bytes each.
    if (existing != nullptr && existing->getName().getNumBytesAsUTF8() > maxFileNameBytes)
    {
        refuseName (textNameTooLong);
        return;
    }

    if (existing != nullptr && existing->exists())
    {
        question = std::make_unique<GenericDialog>();
        question->addButton ("Yes", 0);
        question->addButton ("No", 27);
        question->setResultCallback ([this, file] (int buttonIndex) { questionClosed (buttonIndex, file); });
        question->showOverEditor (this);
        question->setMessage ("SAVE", "Overwrite existing preset with this name?");
        return;
    }

    write (file);
}

void XciPresetSaver::questionClosed (int buttonIndex, LibraryFile::Ptr file)
{
    if (buttonIndex == 0)
        write (file);

    busy = false;
}

void XciPresetSaver::write (LibraryFile::Ptr file)
{
    const auto error = target->savePreset (file);

    if (error.isNotEmpty())
        postError (error);

    busy = false;
}

void XciPresetSaver::refuseName (const juce::String& reason)
{
    if (prompt != nullptr && prompt->getParentComponent() != nullptr)
    {
        prompt->setMessage ("Save Preset", reason);
        return;
    }

    postError (reason);
    busy = false;
}

void XciPresetSaver::postError (const juce::String& text)
{
    if (config.messageRouter != nullptr)
        postErrorMessage (config.messageRouter->getRouter(), text);
}

} // namespace ovf::ovf
