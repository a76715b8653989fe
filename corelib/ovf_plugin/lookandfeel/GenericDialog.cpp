/*
 * Lays a message panel over an editor, with an optional name field, and reports which button
 * closed it. Text passes through setText(), which rebuilds the child list, lays it out and shows
 * the panel; resized() wraps the buttons first, because the text gets the height they leave. A
 * click, or Return or Escape in the field, ends in buttonClicked(), which hides the panel before
 * it tells the listener and then the callback, either of which may delete it. The message
 * component keeps the given text apart from the broken and scaled copy that it draws.
 */
#include "GenericDialog.h"

#include "DrawingHelpers.h"
#include "EnclosingEditor.h"
#include "LookAndFeelOV.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <limits>
#include <vector>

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

namespace
{
/** Characters after which a word that is too long for a line may break: a
    path breaks between its folders. */
bool isBreakAfter (juce::juce_wchar c)
{
    return c == '/' || c == '\\' || c == '-' || c == '_' || c == '.';
}

/** The word with line breaks wherever it would pass the width: after the
    last folder separator (or similar) that fits, else where it passes. */
juce::String breakLongWord (const juce::String& word, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat (word) <= width)
        return word;

    juce::String broken, line;

    // Suppose six characters fit: "abc/defgh" passes the width at "f", when the line is "abc/de".
    // The search backwards finds "/" and cuts at 4, so "abc/" ends one line and "de" starts the
    // next.
    for (auto c : word)
    {
        // The check for an empty line keeps one character per line even when the width is less
        // than a character, so no blank lines arise.
        if (line.isNotEmpty() && font.getStringWidthFloat (line + c) > width)
        {
            int cut = line.length();

            for (int i = line.length() - 1; i > 0; --i)
            {
                if (isBreakAfter (line[i - 1]))
                {
                    cut = i;
                    break;
                }
            }

            broken << line.substring (0, cut) << "\n";
            line = line.substring (cut);
        }

        line += c;
    }

    return broken + line;
}

/** A copy of the text in which no word is wider than the width, with every
    font scaled by the factor. */
juce::AttributedString fitWords (const juce::AttributedString& source, float width, float fontScale)
{
    // The copy is rebuilt run by run, since the added line breaks shift the character ranges of
    // the source's attributes.
    juce::AttributedString fitted;
    fitted.setJustification (source.getJustification());
    fitted.setWordWrap (source.getWordWrap());
    fitted.setReadingDirection (source.getReadingDirection());
    fitted.setLineSpacing (source.getLineSpacing());

    const auto& all = source.getText();

    for (int i = 0; i < source.getNumAttributes(); ++i)
    {
        const auto& attribute = source.getAttribute (i);
        const auto font = attribute.font.withHeight (attribute.font.getHeight() * fontScale);
        const auto run = all.substring (attribute.range.getStart(), attribute.range.getEnd());
        juce::String text, word;

        for (auto c : run)
        {
            if (juce::CharacterFunctions::isWhitespace (c))
            {
                text << breakLongWord (word, font, width) << juce::String::charToString (c);
                word.clear();
            }
            else
            {
                word += c;
            }
        }

        // The last word of a run has no whitespace after it to flush it. A word that spans two
        // runs is measured in two pieces, each with its own font.
        text << breakLongWord (word, font, width);
        fitted.append (text, font, attribute.colour);
    }

    return fitted;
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
    // Word wrap is set again because the new text brings its own setting along.
    text.setWordWrap (juce::AttributedString::byWord);
    fitToSize();
    repaint();
}

void GenericDialogText::resized()
{
    fitToSize();
}

void GenericDialogText::fitToSize()
{
    const auto width = (float) getWidth();
    // createLayout() reads shown, so shown has to be assigned before each call. Without a width
    // the text stays unbroken, as otherwise each character would get a line of its own.
    shown = text;
    shownLayout = createLayout();

    if (width <= 0.0f)
        return;

    // Words too long for a line (a folder path, say) break; a text too tall
    // for the area gets smaller until it fits.
    for (float scale = 1.0f; scale > 0.3f; scale *= 0.9f)
    {
        // Each pass starts from the original text, as the places to break depend on the font size.
        // The scales run 1, 0.9, 0.81 and so on down to about 0.31; if even that is too tall, this
        // smallest version stays.
        shown = fitWords (text, width, scale);
        shownLayout = createLayout();

        if (shownLayout.getHeight() <= (float) getHeight())
            return;
    }
}

juce::TextLayout GenericDialogText::createLayout() const
{
    juce::TextLayout layout;
    layout.createLayout (shown, (float) getWidth());
    return layout;
}

void GenericDialogText::paint (juce::Graphics& g)
{
    // As the attributed text would draw itself, without laying it out again.
    if (shown.getText().isNotEmpty() && g.clipRegionIntersects (getLocalBounds()))
        shownLayout.draw (g, getLocalBounds().toFloat());
}

GenericDialog::GenericDialog() : shadower (juce::DropShadow (juce::Colour (0xff000000), 4, {3, 3}))
{
    shadower.setOwner (this);
}

GenericDialog::~GenericDialog()
{
    // The desktop keeps a plain pointer to its focus listeners, so it must be gone before the
    // dialog is. Removing a listener that was not added does nothing.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void GenericDialog::visibilityChanged()
{
    // Focus is watched only while a prompt with a field is visible. Adding the same listener twice
    // has no effect, so repeated calls are harmless.
    if (isVisible() && textEditor != nullptr)
        juce::Desktop::getInstance().addFocusChangeListener (this);
    else
        juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void GenericDialog::globalFocusChanged (juce::Component* focused)
{
    // Focus inside the dialog, on its buttons for instance, is left where it is.
    if (textEditor == nullptr || focused == nullptr || ! isShowing() || isParentOf (focused))
        return;

    // Only what lies beneath the prompt in its own editor: another dialog
    // over it keeps the keyboard, and so does another plug-in's editor.
    if (! getOwnEditorArea (*this).isParentOf (focused) ||
        focused->findParentComponentOfClass<GenericDialog>() != nullptr)
        return;

    textEditor->grabKeyboardFocus();
}

void GenericDialog::addButton (const juce::String& buttonText, int keyCode)
{
    auto* button = buttons.add (new juce::TextButton (buttonText));
    button->addListener (this);

    if (keyCode != 0)
        button->addShortcut (makeShortcut (keyCode));

    // The row is refilled from the array, so its child order follows the order in which the
    // buttons were added.
    buttonRow.removeAllChildren();

    for (auto* b : buttons)
        buttonRow.addAndMakeVisible (b);

    // With no limit on the width all buttons go in one row; resized() wraps them later to the real
    // content width.
    layOutButtons (std::numeric_limits<int>::max());
    updateLayout();
}

void GenericDialog::layOutButtons (int maximumWidth)
{
    // Each button is wide enough for its text; a row that would pass the
    // width goes on below, every row right-aligned, in the order added.
    std::vector<std::vector<juce::TextButton*>> rows (1);
    std::vector<int> rowWidths (1, 0);

    // Three buttons 60 wide with a maximum of 130: the first two take 60 + 4 + 60 = 124, and the
    // third would make 188, so it starts a second row. The component becomes 124 wide and 2 * 24 -
    // 4 = 44 high, and the third button sits at x = 64.
    for (auto* button : buttons)
    {
        // The inner maximum keeps the upper limit at 1 or more when no width is available.
        const int width =
            juce::jlimit (1, juce::jmax (1, maximumWidth),
                          juce::jmax (buttonWidth, button->getBestWidthForHeight (buttonHeight)));
        button->setSize (width, buttonHeight);

        // The first button of a row is placed without this test, so no row but the initial one can
        // be empty.
        if (! rows.back().empty() && rowWidths.back() + margin + width > maximumWidth)
        {
            rows.emplace_back();
            rowWidths.push_back (0);
        }

        rowWidths.back() += (rows.back().empty() ? 0 : margin) + width;
        rows.back().push_back (button);
    }

    const int rowComponentWidth = *std::max_element (rowWidths.begin(), rowWidths.end());

    for (size_t r = 0; r < rows.size(); ++r)
    {
        int x = rowComponentWidth - rowWidths[r];

        for (auto* button : rows[r])
        {
            button->setTopLeftPosition (x, (int) r * (buttonHeight + margin));
            x += button->getWidth() + margin;
        }
    }

    buttonRow.setSize (rowComponentWidth,
                       buttons.isEmpty() ? 0 : (int) rows.size() * (buttonHeight + margin) - margin);
}

void GenericDialog::setText (const juce::AttributedString& newText)
{
    // Centring is applied to a copy, whatever justification the caller chose.
    auto copy = newText;
    copy.setJustification (juce::Justification::centred);
    text.setText (copy);

    // The child list must be current first, because resized() counts it to find the text height.
    // The direct call to resized() is needed as the bounds may not have changed.
    updateLayout();
    resized();
    setVisible (true);
    setAlwaysOnTop (true);
    toFront (true);

    // This comes after toFront(), which can give the focus to the dialog itself.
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

    // The child list holds plain pointers, so it must be rebuilt once an earlier field has been
    // replaced.
    updateLayout();
    // A dialog that is already visible gets no visibility change, so the focus watch is started by
    // hand.
    visibilityChanged();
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
    auto* editor = findEnclosingEditor (component);

    if (editor == nullptr)
        return;

    setVisible (true);
    editor->addAndMakeVisible (this);
    // parentSizeChanged() does nothing until this flag is set, and joining a parent does not call
    // it, hence the explicit call for the first bounds.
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

    // A dialog of 780 by 580 has 732 by 532 available, so the content is 400 by 400 at x = 332 / 2
    // + 24 = 190 and y = 132 / 2 + 24 = 90.
    const int availableWidth = juce::jmax (0, w - 48);
    const int availableHeight = juce::jmax (0, h - 48);
    const int contentWidth = juce::jmin (availableWidth, 400);
    const int contentHeight = juce::jmin (availableHeight, 400);
    const int x = (availableWidth - contentWidth) / 2 + 24;
    const int y = (availableHeight - contentHeight) / 2 + 24;

    // Wrapping decides the row's height, which the text height below depends on.
    layOutButtons (contentWidth);

    // Text, gaps, text field and buttons fill the content area exactly.
    const int textHeight =
        contentHeight - 5 * children.size() - buttonRow.getHeight() + (textEditor != nullptr ? -15 : 5);
    // With one row of buttons and a content height of 400, the text gets 400 - 10 - 20 + 5 = 375,
    // or 400 - 15 - 20 - 15 = 350 with a field.
    text.setBounds (x, y, contentWidth, juce::jmax (0, textHeight));

    // The unclipped height is used here, so the buttons end at the bottom of the content area even
    // when no room is left for the text.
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
        // The layer draws the image at 30 percent opacity, in the right half and ending about 20
        // pixels from the edge.
        g.beginTransparencyLayer (0.3f);
        g.drawImageWithin (logo, getWidth() / 2, 10, getWidth() / 2 - 20, 50,
                           juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
        g.endTransparencyLayer();
    }
}

void GenericDialog::buttonClicked (juce::Button* button)
{
    // The modal result is 0 for whichever button; the index travels through the listener and the
    // callback.
    exitModalState (0);
    setVisible (false);

    // The index is taken before anything is told, as the button may be deleted along with the
    // dialog.
    const int index = buttons.indexOf (dynamic_cast<juce::TextButton*> (button));

    // The listener may delete the dialog; its result callback is then not told.
    juce::Component::SafePointer<GenericDialog> self (this);

    if (listener != nullptr)
        listener->dialogClosed (index);

    if (self == nullptr)
        return;

    if (resultCallback)
    {
        // A copy is called, because the callback may delete the dialog or replace resultCallback
        // while it runs.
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
            // The loop must stop here: the click may have deleted the dialog and its buttons. A
            // key that no button has does nothing.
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

    // The message comes last, so that the field is already within the editor when setText() asks
    // for the focus.
    dialog->setMessage (title, message);
    return dialog;
}

} // namespace ovf
