#include "GenericDialog.h"

#include "DrawingHelpers.h"
#include "LookAndFeelOV.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ovf
{

namespace
{
/** Return and Escape have platform codes of their own (on Linux with an
    extended-key flag), so the plain character codes do not match them. */
juce::KeyPress makeShortcut (int keyCode)
{
    if (keyCode == 13)
        return juce::KeyPress (juce::KeyPress::returnKey);

    if (keyCode == 27)
        return juce::KeyPress (juce::KeyPress::escapeKey);

    return juce::KeyPress (keyCode);
}
} // namespace

GenericDialogText::GenericDialogText()
{
    text.setJustification (juce::Justification::centred);
    text.setWordWrap (juce::AttributedString::byWord);
}

void GenericDialogText::setText (const juce::AttributedString& newText)
{
    text = newText;
    text.setWordWrap (juce::AttributedString::byWord);
    repaint();
}

void GenericDialogText::paint (juce::Graphics& g)
{
    text.draw (g, getLocalBounds().toFloat());
}

GenericDialog::GenericDialog() : shadower (juce::DropShadow (juce::Colour (0xff000000), 4, {3, 3}))
{
    shadower.setOwner (this);
}

GenericDialog::~GenericDialog() = default;

void GenericDialog::addButton (const juce::String& buttonText, int keyCode)
{
    auto* button = buttons.add (new juce::TextButton (buttonText));
    button->addListener (this);

    if (keyCode != 0)
        button->addShortcut (makeShortcut (keyCode));

    buttonRow.removeAllChildren();

    for (int i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds (i * (buttonWidth + margin), 0, buttonWidth, buttonHeight);
        buttonRow.addAndMakeVisible (buttons[i]);
    }

    buttonRow.setSize (buttons.size() * (buttonWidth + margin) - margin, buttonHeight);
    updateLayout();
}

void GenericDialog::setText (const juce::AttributedString& newText)
{
    auto copy = newText;
    copy.setJustification (juce::Justification::centred);
    text.setText (copy);

    updateLayout();
    resized();
    setVisible (true);
    setAlwaysOnTop (true);
    toFront (true);

    if (textEditor != nullptr)
        textEditor->grabKeyboardFocus();
}

void GenericDialog::setText (const juce::String& plainText)
{
    juce::AttributedString attributed;
    attributed.append (plainText, juce::Font(), brightGrey);
    setText (attributed);
}

void GenericDialog::setMessage (const juce::String& title, const juce::String& message)
{
    juce::AttributedString attributed;
    attributed.append (title, juce::Font (16.0f, juce::Font::bold), brightGrey);
    attributed.append ("\n\n", juce::Font (16.0f, juce::Font::bold), brightGrey);
    attributed.append (message, juce::Font (13.0f), brightGrey);
    setText (attributed);
}

void GenericDialog::setTextEditor (const juce::String& name, const juce::String& initialText)
{
    textEditor = std::make_unique<juce::TextEditor> (name);
    textEditor->setColour (juce::TextEditor::outlineColourId, findColour (juce::ComboBox::outlineColourId));
    textEditor->setFont (getLookAndFeel().getAlertWindowMessageFont());
    textEditor->setText (initialText, false);
    textEditor->moveCaretToEnd();

    // The field would take Return and Escape for itself; they answer the
    // dialog instead, as the buttons' shortcuts say.
    textEditor->onReturnKey = [this] { pressButtonFor (juce::KeyPress (juce::KeyPress::returnKey)); };
    textEditor->onEscapeKey = [this] { pressButtonFor (juce::KeyPress (juce::KeyPress::escapeKey)); };

    updateLayout();
}

void GenericDialog::updateLayout()
{
    children.clearQuick();
    children.add (&text);

    if (textEditor != nullptr)
        children.add (textEditor.get());

    children.add (&buttonRow);

    for (auto* child : children)
        addAndMakeVisible (child);
}

void GenericDialog::showOverEditor (juce::Component* component)
{
    juce::AudioProcessorEditor* editor = nullptr;

    for (int step = 0; component != nullptr && step <= 100;
         ++step, component = component->getParentComponent())
    {
        if ((editor = dynamic_cast<juce::AudioProcessorEditor*> (component)) != nullptr)
            break;
    }

    if (editor == nullptr)
        return;

    setVisible (true);
    editor->addAndMakeVisible (this);
    sizedToParent = true;
    parentSizeChanged();
}

void GenericDialog::parentSizeChanged()
{
    auto* parent = getParentComponent();

    if (! sizedToParent || parent == nullptr)
        return;

    setBounds (parent->getLocalBounds().reduced (10));
    setAlwaysOnTop (true);
}

void GenericDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    if (h <= 2 * margin || w <= 2 * margin)
        return;

    const int availableWidth = juce::jmax (0, w - 48);
    const int availableHeight = juce::jmax (0, h - 48);
    const int contentWidth = juce::jmin (availableWidth, 400);
    const int contentHeight = juce::jmin (availableHeight, 400);
    const int x = (availableWidth - contentWidth) / 2 + 24;
    const int y = (availableHeight - contentHeight) / 2 + 24;

    // Text, gaps, text field and buttons fill the content area exactly.
    const int textHeight =
        contentHeight - 5 * children.size() - buttonRow.getHeight() + (textEditor != nullptr ? -15 : 5);
    text.setBounds (x, y, contentWidth, juce::jmax (0, textHeight));

    int top = y + textHeight + 5;

    if (textEditor != nullptr)
    {
        textEditor->setBounds (x, top, contentWidth, 20);
        top += textEditor->getHeight() + 5;
    }

    buttonRow.setTopLeftPosition (x + contentWidth - buttonRow.getWidth(), top);
}

void GenericDialog::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    drawDialogBackdrop (g, w, h);

    const auto logo = lookResources->logoImageA;

    if (logo.isValid())
    {
        g.beginTransparencyLayer (0.3f);
        g.drawImageWithin (logo, getWidth() / 2, 10, getWidth() / 2 - 20, 50,
                           juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
        g.endTransparencyLayer();
    }
}

void GenericDialog::buttonClicked (juce::Button* button)
{
    exitModalState (0);
    setVisible (false);

    const int index = buttons.indexOf (dynamic_cast<juce::TextButton*> (button));

    // The listener may delete the dialog; its result callback is then not told.
    juce::Component::SafePointer<GenericDialog> self (this);

    if (listener != nullptr)
        listener->dialogClosed (index);

    if (self == nullptr)
        return;

    if (resultCallback)
    {
        auto callback = resultCallback;
        callback (index);
    }
}

void GenericDialog::pressButtonFor (const juce::KeyPress& key)
{
    for (auto* button : buttons)
    {
        if (button->isRegisteredForShortcut (key))
        {
            buttonClicked (button);
            return;
        }
    }
}

std::unique_ptr<GenericDialog> showTextPrompt (const juce::String& title, const juce::String& message,
                                               juce::Component* parent, const juce::String& initialText)
{
    auto dialog = std::make_unique<GenericDialog>();
    dialog->setTextEditor ({}, initialText);
    dialog->getTextEditor()->setInputRestrictions (
        64, "_- ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567890");
    dialog->addButton ("Ok", 13);
    dialog->addButton ("Cancel", 27);

    if (parent != nullptr)
        dialog->showOverEditor (parent);

    dialog->setMessage (title, message);
    return dialog;
}

} // namespace ovf
