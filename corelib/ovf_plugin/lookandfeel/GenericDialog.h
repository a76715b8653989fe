#pragma once

#include "LookResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ovf
{

/** The message of a GenericDialog: one attributed text drawn into the
    whole component. It always fits: a word too long for a line (a folder
    path, say) breaks, after a separator where it can, and a text too tall
    for the area is drawn smaller. */
class GenericDialogText : public juce::Component
{
public:
    GenericDialogText();

    void setText (const juce::AttributedString& text);
    const juce::AttributedString& getText() const noexcept { return text; }

    /** The text as it is drawn at the component's size. */
    const juce::AttributedString& getShownText() const noexcept { return shown; }
    juce::TextLayout createLayout() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void fitToSize();

    juce::AttributedString text, shown;
    // Laid out once per text or size: the scopes under the dialog repaint it
    // many times a second.
    juce::TextLayout shownLayout;
};

/** A message panel laid over the whole editor: an attributed text, an
    optional one-line text field and a row of buttons. Pressing a button
    hides the dialog and reports the button's index (its position in the
    order added) to the listener, then to the result callback. The dialog
    belongs to whoever made it; destroying it reports nothing. Message
    thread only. */
class GenericDialog : public juce::Component,
                      private juce::Button::Listener,
                      private juce::FocusChangeListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dialogClosed (int buttonIndex) = 0;
    };

    static constexpr int buttonWidth = 60;
    static constexpr int buttonHeight = 20;

    GenericDialog();
    ~GenericDialog() override;

    /** Not owned; null for none. */
    void setListener (Listener* newListener) noexcept { listener = newListener; }
    void setResultCallback (std::function<void (int buttonIndex)> callback)
    {
        resultCallback = std::move (callback);
    }

    /** Appends a button, at least buttonWidth wide and as wide as its text
        needs. keyCode 0 gives it no shortcut; 13 means Return and 27
        Escape, whatever codes the platform uses for them. */
    void addButton (const juce::String& text, int keyCode);

    /** Shows the text centred, brings the dialog to the front and gives the
        text field, when there is one, the keyboard focus. While such a
        prompt shows, the keyboard stays with it: focus that lands on a
        control of the same editor beneath it (as when the window system gives
        the focus back to where it was before a menu opened) returns to the
        field. */
    void setText (const juce::AttributedString& text);

    /** As above, in the default font and ovf::brightGrey. */
    void setText (const juce::String& text);

    /** As above: the title bold at height 16, two line breaks, the message
        at height 13. */
    void setMessage (const juce::String& title, const juce::String& message);

    /** Adds a one-line text field (replacing an earlier one) above the
        buttons, with the text and the caret at its end. */
    void setTextEditor (const juce::String& name, const juce::String& initialText);
    juce::TextEditor* getTextEditor() const noexcept { return textEditor.get(); }

    /** Makes the text, the text field and the button row visible children. */
    void updateLayout();

    /** Lays the dialog over the first editor among the component and its
        ancestors, 10 pixels inside its edges, and keeps it there when the
        editor is resized. Without an editor the dialog stays hidden and
        unparented. */
    void showOverEditor (juce::Component* component);

    void parentSizeChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }
    const GenericDialogText& getTextComponent() const noexcept { return text; }
    const juce::Component& getButtonRow() const noexcept { return buttonRow; }

private:
    void buttonClicked (juce::Button* button) override;
    void globalFocusChanged (juce::Component* focused) override;
    void visibilityChanged() override;

    /** Places the buttons in rows no wider than maximumWidth (a button
        wider than that is narrowed to it) and sizes the row component to
        hold them. */
    void layOutButtons (int maximumWidth);

    /** The button whose shortcut is the key, as the text field's Return and
        Escape do not reach the buttons' shortcuts. */
    void pressButtonFor (const juce::KeyPress& key);

    juce::DropShadower shadower;
    SharedLookResources lookResources;
    int margin = 4;
    bool sizedToParent = false;
    Listener* listener = nullptr;
    std::function<void (int)> resultCallback;
    GenericDialogText text;
    std::unique_ptr<juce::TextEditor> textEditor;
    juce::Component buttonRow;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::Array<juce::Component*> children;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericDialog)
};

/** A dialog asking for a name: a text field that takes at most 64 letters,
    digits, blanks, "_" and "-", and the buttons "Ok" (Return, index 0) and
    "Cancel" (Escape, index 1), shown over the editor of parent when one is
    given. The caller owns it, installs the result callback and reads the
    text field on index 0. */
std::unique_ptr<GenericDialog> showTextPrompt (const juce::String& title, const juce::String& message,
                                               juce::Component* parent, const juce::String& initialText);

} // namespace ovf
