/*
 * Puts the preset library's questions on screen as dialogs over the editor and passes the pressed
 * button back to the asker. Both kinds are shown first, and a dialog left without a parent is
 * dropped and null returned, before its answer callback is set.
 */
#include "LibraryDialogs.h"

#include <ovf_plugin/lookandfeel/GenericDialog.h>

namespace ovf
{

namespace
{
/** The framework's in-editor dialogs. A dialog that finds no editor to lie
    over is not shown, and the question counts as not asked. */
class EditorLibraryDialogs : public LibraryDialogs
{
public:
    std::unique_ptr<juce::Component> askForName (juce::Component& parent, const juce::String& title,
                                                 const juce::String& message, const juce::String& initialText,
                                                 NameAnswer answer) override
    {
        auto prompt = showTextPrompt (title, message, &parent, initialText);

        if (prompt->getParentComponent() == nullptr)
            return nullptr;

        // The callback holds a plain pointer to the field, which is good only while the prompt
        // lives; the caller owns the prompt.
        auto* field = prompt->getTextEditor();
        // Button 0 is "Ok"; another button still passes the field's text, but with accepted false.
        prompt->setResultCallback (
            [field, answer] (int button)
            { answer (button == 0, field != nullptr ? field->getText() : juce::String()); });
        return prompt;
    }

    std::unique_ptr<juce::Component> askQuestion (juce::Component& parent, const juce::String& message,
                                                  const juce::StringArray& buttons, int escapeButton,
                                                  ButtonAnswer answer) override
    {
        auto dialog = std::make_unique<GenericDialog>();

        // Only the button at escapeButton gets the Escape key code; the others get 0, no key.
        for (int i = 0; i < buttons.size(); ++i)
            dialog->addButton (buttons[i], i == escapeButton ? 27 : 0);

        dialog->showOverEditor (&parent);

        if (dialog->getParentComponent() == nullptr)
            return nullptr;

        dialog->setResultCallback (std::move (answer));
        dialog->setText (message);
        return dialog;
    }
};
} // namespace

std::unique_ptr<LibraryDialogs> makeEditorLibraryDialogs()
{
    return std::make_unique<EditorLibraryDialogs>();
}

} // namespace ovf
