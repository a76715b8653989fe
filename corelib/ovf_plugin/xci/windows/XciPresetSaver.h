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
    name and saves. A name that cannot be used keeps the prompt open with the
    reason. One dialogue at a time; requests meanwhile are dropped. Message
    thread only; the write is synchronous. */
class XciPresetSaver : public XmlComponentInterface, public juce::Component
{
public:
    static constexpr const char* allowedCharacters =
        "_- ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890";
    static constexpr const char* textInvalidName = "Invalid characters in name, or name too short.";
    static constexpr const char* textNameTooLong = "Name too long.";
    static constexpr const char* textNoLocation = "no save location found";
    /** Followed by the folder's path. */
    static constexpr const char* textReadOnlyLocation =
        "Could not save the preset. The preset folder is read-only (no write permission): ";
    /** The most characters the name prompt takes. */
    static constexpr int maxNameLength = 64;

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

    /** The characters a name may hold: letters, digits, blanks, "_" and "-",
        and every printable character beyond ASCII (file names here are
        UTF-8), but no separator, dot or control character. */
    static bool isNameCharacter (juce::juce_wchar c);

    bool isBusy() const noexcept { return busy; }
    GenericDialog* getPrompt() const noexcept { return prompt.get(); }
    GenericDialog* getQuestion() const noexcept { return question.get(); }

private:
    void promptClosed (int buttonIndex);
    void questionClosed (int buttonIndex, LibraryFile::Ptr file);
    void write (LibraryFile::Ptr file);
    void postError (const juce::String& text);

    /** Says why the name cannot be used: in the prompt, which opens again,
        or, without one, as an error message that ends the dialogue. */
    void refuseName (const juce::String& reason);

    bool busy = false;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;
    std::unique_ptr<GenericDialog> prompt;
    std::unique_ptr<GenericDialog> question;
    ConfigurationTarget* target = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XciPresetSaver)
};

} // namespace ovf
} // namespace ovf
