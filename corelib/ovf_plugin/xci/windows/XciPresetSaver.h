#pragma once

#include "../XmlComponentInterface.h"

#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/lookandfeel/GenericDialog.h>
#include <ovf_plugin/presets/config_library_file.h>

#include <memory>

namespace ovf
{
class ConfigurationTarget;

namespace ovf
{

/** The editor's save dialogue, a widget without size: a save request (the
    target's instance tag) asks for a name, checks it, picks the first
    writable location of the target, asks before replacing a preset of that
    name and saves. One dialogue at a time; requests meanwhile are dropped.
    Message thread only; the write is synchronous. */
class XciPresetSaver : public XmlComponentInterface, public juce::Component
{
public:
    static constexpr const char* allowedCharacters =
        "_- ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890";
    static constexpr const char* textInvalidName = "Invalid characters in name, or name too short.";
    static constexpr const char* textNoLocation = "no save location found";

    explicit XciPresetSaver (const ObjConfig& config);
    ~XciPresetSaver() override;

    juce::Component* getComponent() override { return this; }

    /** Hidden: the common attributes make it visible again at its zero size. */
    void configure() override;

    void paint (juce::Graphics& g) override;

    /** Opens the name prompt for the target with that instance tag. */
    void showSavePrompt (const juce::String& instanceTag);

    /** Checks the name and saves under it, asking first when it is taken. */
    void savePreset (const juce::String& name);

    /** Empty when the name may be saved under, else the error text. */
    static juce::String checkName (const juce::String& name);

    bool isBusy() const noexcept { return busy; }
    GenericDialog* getPrompt() const noexcept { return prompt.get(); }
    GenericDialog* getQuestion() const noexcept { return question.get(); }

private:
    void promptClosed (int buttonIndex);
    void questionClosed (int buttonIndex, LibraryFile::Ptr file);
    void write (LibraryFile::Ptr file);
    void postError (const juce::String& text);

    bool busy = false;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    std::unique_ptr<GenericDialog> prompt;
    std::unique_ptr<GenericDialog> question;
    ConfigurationTarget* target = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XciPresetSaver)
};

} // namespace ovf
} // namespace ovf
