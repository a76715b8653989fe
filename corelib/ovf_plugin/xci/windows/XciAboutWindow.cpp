/*
 * Builds the about window by placing this component inside its own holder, which is what the
 * outside gets as the component. The constructor sets up the holder, the message handler, the text
 * field and the logo copies; configure later fills in the text, and resized lays out logos above
 * text. A show message only makes the holder visible.
 */
#include "XciAboutWindow.h"

#include "../../lookandfeel/LookAndFeelOV.h"
#include "../../lookandfeel/LookResources.h"
#include "../XciFactoryMap.h"

#include <ovf_core/utils/ProductDescription.h>

// The build system passes the source tag of the checkout being built.
#ifndef OVF_SOURCE_TAG
#define OVF_SOURCE_TAG "untagged"
#endif

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XciAboutWindow> registration ("about_window");

/** A copy of a shared logo drawing; an empty drawing when it could not be decoded. */
std::unique_ptr<juce::Drawable> copyOf (const std::unique_ptr<juce::Drawable>& drawing)
{
    // A component has one parent at a time, so each window needs its own copy; adding the shared
    // drawing itself would take it away from another window.
    if (drawing != nullptr)
        return drawing->createCopy();
    return std::make_unique<juce::DrawableComposite>();
}
} // namespace

XciAboutWindow::XciAboutWindow (const ObjConfig& buildContext) : ::ovf::XmlComponentInterface (buildContext)
{
    addAndMakeVisible (textEditor);

    holder.addAndMakeVisible (this);
    holder.heldComponent = this;
    holder.title = "About";
    holder.preferredWidth = 400;
    holder.preferredHeight = 200;
    holder.resized();

    // Without a router no handler exists, and the message can't open the window.
    if (config.messageRouter != nullptr)
    {
        messages = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messages->addHandler (MessageNames::notifyShowAbout,
                              [this] (const Msg&) { holder.setVisible (true); });
    }

    textEditor.setReadOnly (true);
    textEditor.setMultiLine (true, true);
    textEditor.setFont (getStandardFont (0.0f));
    textEditor.setScrollBarThickness (8);
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    textEditor.setColour (juce::TextEditor::textColourId, brightGrey);

    SharedLookResources resources;
    firstLogo = copyOf (resources->logoDrawingA);
    secondLogo = copyOf (resources->logoDrawingB);
    addAndMakeVisible (*firstLogo);
    addAndMakeVisible (*secondLogo);
}

XciAboutWindow::~XciAboutWindow()
{
    // The handler's callback uses holder, so it goes first; then this component leaves the holder
    // before the holder member is destroyed.
    messages.reset();
    holder.removeChildComponent (this);
}

juce::String XciAboutWindow::getBuildInformation()
{
    // The date and time are those of compiling this source file, not of the whole program's build.
    return "Version: " + getProduct().version + "\n\n\n\nBuild information\n" + __DATE__ + "\n" + __TIME__ +
           "\n" + OVF_SOURCE_TAG + "\n";
}

void XciAboutWindow::configure()
{
    // The false stops the editor from sending a text change notification.
    textEditor.setText (getDefinition().getAttribute ("text").toString() + "\n" + getBuildInformation(),
                        false);
}

void XciAboutWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Each logo gets half the width less 8, leaving a gap of 16: at width 400 they span 0 to 192
    // and 208 to 400. The clamps keep sizes from going negative in a tiny window, and at zero
    // width the logo transforms stay as they were.
    const int logoWidth = juce::jmax (0, w / 2 - 8);

    textEditor.setBounds (10, 80, juce::jmax (0, w - 20), juce::jmax (0, h - 90));

    const juce::Rectangle<float> firstArea (0.0f, 0.0f, (float) logoWidth, 60.0f);
    const juce::Rectangle<float> secondArea ((float) (w / 2 + 8), 0.0f, (float) logoWidth, 60.0f);

    if (logoWidth > 0)
    {
        firstLogo->setTransformToFit (firstArea, juce::RectanglePlacement::xLeft);
        secondLogo->setTransformToFit (secondArea, juce::RectanglePlacement::xRight);
    }
}

} // namespace ovf
} // namespace ovf
