/*
 * Lets the user pick a file from a folder, by menu or by stepping with two nudge buttons, and
 * keeps its full path in the "value" attribute. Both ways read the folder afresh through
 * listFolder(), so they share one sorted order. A choice is only written to the attribute; the
 * attribute handlers then update the caption. An optional "on" attribute is shown either as a
 * separate button or as an "Off" entry in the menu. configure() reads the options that the menu,
 * layout and handlers depend on, so it has to run before they are used.
 */
#include "XciFileBrowser.h"

#include "../../store/PluginStore.h"
#include "../XciFactoryMap.h"

#include <ovf_core/utils/UnicodeCase.h>

#include <juce_audio_formats/juce_audio_formats.h>

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XciFileBrowser> registration ("file_browser");
}

XciFileBrowser::XciFileBrowser (const ObjConfig& buildContext) : ::ovf::XmlComponentInterface (buildContext)
{
    menuButton.setTriggeredOnMouseDown (true);
    addAndMakeVisible (menuButton);

    // All four are listened to from the start, because configure() only adds or removes them as
    // children.
    for (juce::Button* button : {(juce::Button*) &menuButton, (juce::Button*) &nextButton,
                                 (juce::Button*) &previousButton, (juce::Button*) &onOffButton})
        button->addListener (this);

    auto& definition = getDefinition();
    definition.declareAttribute ("nudge_buttons", false, "Display increment / decrement buttons");
    definition.declareAttribute ("allow_add_file", false,
                                 "Allow the user to specify files as well as choose from predefined list");
    definition.declareAttribute ("default_folder", {}, "Where to look for the menu item files");
    definition.declareAttribute (
        "file_extensions", {},
        "List of ; separated file extensions. Leaving null will use the default audio file extension list.");

    definition.registerAttributeHandler ("value",
                                         [this] (const juce::var& value) { onValueAttribute (value); });
    definition.registerAttributeHandler ("on", [this] (const juce::var& value) { onOnAttribute (value); });
}

XciFileBrowser::~XciFileBrowser()
{
    for (juce::Button* button : {(juce::Button*) &menuButton, (juce::Button*) &nextButton,
                                 (juce::Button*) &previousButton, (juce::Button*) &onOffButton})
        button->removeListener (this);
}

// Cuts a path down to the file name without its last extension. In "C:/Kits/Kick 01.wav" the last
// separator is at 7 and the last dot at 15, which gives "Kick 01". A dot that lies in a folder
// name, as in "My.Kits\Snare", or that starts the file name, as in ".hidden", is no extension, so
// the whole name is kept.
juce::String XciFileBrowser::getDisplayName (const juce::String& path, bool upperCase)
{
    const auto text = path.replaceCharacter ('/', '\\');
    const int b = text.lastIndexOfChar ('\\');
    const int d = text.lastIndexOfChar ('.');
    auto name = b + 1 < d ? text.substring (b + 1, d) : text.substring (b + 1);
    return upperCase ? toUpperCaseText (name) : name;
}

juce::Array<juce::File> XciFileBrowser::listFolder (const LibraryPath& folder)
{
    const auto directory = expandLibraryPathVariables (folder);

    // A folder that is unset or missing gives an empty list: the menu then has no file entries and
    // nudge() does nothing.
    if (directory == juce::File() || ! directory.isDirectory())
        return {};

    // Hidden entries included: JUCE skips them only when asked to.
    auto entries = directory.findChildFiles (juce::File::findFilesAndDirectories, false, "*");

    // The file system returns entries in no particular order here: sort by name so every machine agrees.
    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& x, const juce::File& y)
               {
                   // Names that differ only in case compare equal at first, so the case-sensitive
                   // test decides: "Kick.wav" comes before "kick.wav". Without it their order
                   // would be left to std::sort, which is not stable.
                   const int byName = x.getFileName().compareIgnoreCase (y.getFileName());
                   return byName != 0 ? byName < 0 : x.getFileName() < y.getFileName();
               });
    return entries;
}

void XciFileBrowser::configure()
{
    auto& definition = getDefinition();

    nudgeButtons = (bool) definition.getAttribute ("nudge_buttons");

    if (nudgeButtons)
    {
        for (auto* button : {&previousButton, &nextButton})
        {
            addAndMakeVisible (*button, 0);
            button->setDrawFrame (false);
        }
    }
    else
    {
        // JUCE ignores a component that is not a child, so this also works when the buttons were
        // never shown.
        removeChildComponent (&previousButton);
        removeChildComponent (&nextButton);
    }

    onBound = definition.isAttributeBound ("on");
    onOffButtonShown = (bool) definition.getAttribute ("on_off_button");
    capitalize = (bool) definition.getAttribute ("capitalize");

    if (onOffButtonShown)
    {
        addAndMakeVisible (onOffButton, 0);
        const auto label = definition.getAttribute ("on_off_button_label");
        onOffButton.setButtonText (label.isVoid() ? juce::String ("ON") : label.toString());
    }
    else
    {
        removeChildComponent (&onOffButton);
    }

    onOffButton.getStyle().ledStyle = PushButton::roundLampLeft;
    onOffButton.resized();

    allowAddFile = (bool) definition.getAttribute ("allow_add_file");
    acceptFileDrags = allowAddFile;

    // Without a store, the folder is built with empty settings.
    const auto settings = config.store != nullptr ? config.store->getConfig() : juce::ValueTree();
    defaultFolder = LibraryPath (definition.getAttribute ("default_folder").toString(), settings);
    // The menu lists currentFolder and nudge() steps through defaultFolder; setting both here
    // keeps them on the same files.
    currentFolder = defaultFolder;

    fileExtensions = definition.getAttribute ("file_extensions").toString();

    if (fileExtensions.isEmpty())
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        fileExtensions = formats.getWildcardForAllFormats();
    }

    // The options decide which buttons take up space, so the layout is redone even though the size
    // has not changed.
    resized();
}

// Takes the on/off button from the left and the nudge buttons from the right; the menu button gets
// the rest. At 200 by 24 with a label 18 wide, the on/off button spans 0 to 46 and the area 48 to
// 200, 20 high. Next then starts at 180, previous at 158, and the menu button spans 48 to 156. The
// jmax calls stop widths and heights from going negative in a narrow browser.
void XciFileBrowser::resized()
{
    auto area = getLocalBounds();
    const int h = getHeight();

    if (onOffButtonShown)
    {
        const int t = (int) std::ceil (juce::Font (12.0f).getStringWidthFloat (onOffButton.getButtonText()));
        onOffButton.setBounds (0, 0, t + 28, h);
        area = {t + 30, 2, juce::jmax (0, getWidth() - t - 30), juce::jmax (0, h - 4)};
    }

    if (nudgeButtons)
    {
        const int side = area.getHeight();
        nextButton.setBounds (area.getRight() - side, area.getY(), side, side);
        previousButton.setBounds (area.getRight() - 2 * side - 2, area.getY(), side, side);
        area.setWidth (juce::jmax (0, area.getWidth() - 2 * side - 4));
    }

    menuButton.setBounds (area);
}

void XciFileBrowser::paintOverChildren (juce::Graphics& g)
{
    // Drawn over the children because the buttons cover most of the browser; an alpha of 51 tints
    // it by a fifth.
    if (dragHover)
    {
        g.setColour (juce::Colour (0xff884c4f).withAlpha ((juce::uint8) 51));
        g.fillAll();
    }
}

void XciFileBrowser::buttonClicked (juce::Button* button)
{
    auto& definition = getDefinition();

    if (button == &menuButton)
    {
        showMenu();
    }
    else if (button == &onOffButton)
    {
        // The new state comes from the attribute, not from the button. The button is set silently,
        // since a notification would re-enter this method.
        const bool on = ! (bool) definition.getAttributeValue ("on");
        onOffButton.setToggleState (on, juce::dontSendNotification);
        definition.setAttributeValue ("on", on);
    }
    else if (button == &nextButton)
    {
        nudge (1);
    }
    else if (button == &previousButton)
    {
        nudge (-1);
    }
}

juce::PopupMenu XciFileBrowser::createMenu()
{
    // Kept until the result arrives: item firstEntryItemId + 2 stands for menuEntries[2], so the
    // list must not change while the menu is open.
    menuEntries = listFolder (currentFolder);
    juce::PopupMenu menu;

    // "Off" is offered only when there is an "on" attribute to clear and no separate button for
    // it.
    if (onBound && ! onOffButtonShown)
        menu.addItem (offItemId, "Off");

    if (allowAddFile)
    {
        menu.addItem (chooseFileItemId, "Choose File...");
        menu.addSeparator();
    }

    for (int i = 0; i < menuEntries.size(); ++i)
        menu.addItem (firstEntryItemId + i, getDisplayName (menuEntries[i].getFullPathName(), capitalize));

    return menu;
}

void XciFileBrowser::showMenu()
{
    // The menu is asynchronous and the browser may be deleted while it is open; the safe pointer
    // then turns null and the result is dropped.
    juce::Component::SafePointer<XciFileBrowser> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis] (int result)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->handleMenuResult (result);
                                });
}

void XciFileBrowser::handleMenuResult (int result)
{
    auto& definition = getDefinition();

    if (result >= firstEntryItemId)
    {
        const int index = result - firstEntryItemId;
        definition.setAttributeValue ("value", juce::isPositiveAndBelow (index, menuEntries.size())
                                                   ? menuEntries[index].getFullPathName()
                                                   : juce::String());

        // Picking a file also switches the browser on. "value" is written first because
        // onOnAttribute() reads it for the caption.
        if (onBound && ! (bool) definition.getAttributeValue ("on"))
            definition.setAttributeValue ("on", true);
    }
    else if (result == offItemId)
    {
        definition.setAttributeValue ("on", false);
    }
}

// Moves to the neighbouring entry without wrapping round. With three entries, stepping forward
// from index 1 writes entry 2, stepping forward from 2 leaves the value alone, and stepping back
// from 0 writes entry 0 again. If the current value is empty or not in the folder, either
// direction starts at entry 0.
void XciFileBrowser::nudge (int step)
{
    const auto entries = listFolder (defaultFolder);

    if (entries.isEmpty())
        return;

    auto& definition = getDefinition();
    const auto value = definition.getAttributeValue ("value").toString();
    int found = -1;

    for (int i = 0; i < entries.size(); ++i)
    {
        // The paths have to match exactly, including case.
        if (entries[i].getFullPathName() == value)
        {
            found = i;
            break;
        }
    }

    if (found < 0)
    {
        definition.setAttributeValue ("value", entries[0].getFullPathName());
        return;
    }

    const int j = found + step;

    if (j == -1)
        definition.setAttributeValue ("value", entries[0].getFullPathName());
    else if (juce::isPositiveAndBelow (j, entries.size()))
        definition.setAttributeValue ("value", entries[j].getFullPathName());
}

void XciFileBrowser::onValueAttribute (const juce::var& value)
{
    menuButton.setButtonText (getDisplayName (value.toString(), capitalize));
}

void XciFileBrowser::onOnAttribute (const juce::var& value)
{
    const bool on = (bool) value;

    // With a separate button the caption stays as it is. Otherwise the caption shows the state:
    // "Off" replaces the file name, so switching on has to rebuild the name from "value".
    if (onOffButtonShown)
        onOffButton.setToggleState (on, juce::dontSendNotification);
    else
        menuButton.setButtonText (
            on ? getDisplayName (getDefinition().getAttributeValue ("value").toString(), capitalize) : "Off");
}

bool XciFileBrowser::isInterestedInFileDrag (const juce::StringArray&)
{
    // Follows "allow_add_file", as set in configure().
    return acceptFileDrags;
}

void XciFileBrowser::fileDragEnter (const juce::StringArray&, int, int)
{
    setDragHover (true);
}

void XciFileBrowser::fileDragExit (const juce::StringArray&)
{
    setDragHover (false);
}

void XciFileBrowser::filesDropped (const juce::StringArray&, int, int)
{
    // A drop ends the drag without an exit.
    setDragHover (false);
}

void XciFileBrowser::setDragHover (bool hovering)
{
    dragHover = hovering;
    // The tint is drawn in paintOverChildren(), so each change of hover state needs a repaint.
    repaint();
}

} // namespace ovf
} // namespace ovf
