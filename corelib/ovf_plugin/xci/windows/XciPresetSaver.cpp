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

constexpr const char* sourceFile = "corelib\\ovf_plugin\\xci\\windows\\preset_saver";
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
    prompt->setResultCallback ([this] (int buttonIndex) { promptClosed (buttonIndex); });
}

void XciPresetSaver::promptClosed (int buttonIndex)
{
    if (buttonIndex != 0)
    {
        busy = false;
        return;
    }

    const auto* field = prompt != nullptr ? prompt->getTextEditor() : nullptr;
    savePreset (field != nullptr ? field->getText() : juce::String());
}

juce::String XciPresetSaver::checkName (const juce::String& name)
{
    // The whole name is checked, not only its last part: a separator would
    // let a name climb out of the location or into a folder nobody chose.
    if (name.isEmpty() || ! name.containsOnly (allowedCharacters))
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

    if (checkName (name).isNotEmpty())
    {
        postError (textInvalidName);
        busy = false;
        return;
    }

    LibraryFile::List locations;
    target->getSuperRoot()->getChildFolders (locations);
    LibraryFile::Ptr file;

    for (auto* location : locations)
    {
        if (! location->isReadOnly())
        {
            file = location->getChild (name);
            break;
        }
    }

    if (file == nullptr)
    {
        reportSystemError (errorLevelError, sourceFile, 122, textNoLocation);
        busy = false;
        return;
    }

    if (auto existing = file->withExtension (target->getExtension());
        existing != nullptr && existing->exists())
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

void XciPresetSaver::postError (const juce::String& text)
{
    if (config.messageRouter != nullptr)
        postErrorMessage (config.messageRouter->getRouter(), text);
}

} // namespace ovf::ovf
