/*
 * Draws a framed box with a title tab and follows the widget's attributes. The constructor wires
 * the tab's clicks to the master panel, to plain hiding and to "panel_enabled"; configure then
 * reads the plain attributes into flags that paint and resized consult later. The dot texture is
 * made in resized, not in configure, and paint skips it while there is no image. While a master
 * panel is set, setVisible hands the choice of panel to it, and both the destructor and
 * parentHierarchyChanged tell it to forget this one.
 */
#include "XmlPanel.h"

#include "../../lookandfeel/LookAndFeelOV.h"
#include "../XciFactoryMap.h"
#include "XmlMasterPanel.h"

namespace ovf
{

namespace
{
const XciRegistration<XmlPanel> registration ("panel");

const juce::Colour panelBody (0xff2e2d2c);

// The var is converted by JUCE's own rules: a void var is false, while for text "1", "true" and
// "yes" are true and "0" is false.
bool plainFlag (const UiDefinition& definition, const char* name)
{
    return (bool) definition.getAttribute (name);
}
} // namespace

XmlPanel::XmlPanel (const ObjConfig& buildContext) : XmlComponentInterface (buildContext)
{
    titleTab.setBounds (0, 0, 20, 15);
    addAndMakeVisible (titleTab);

    // Outside a master panel a click on the tab does nothing. The index is looked up at each
    // click, so it is not tied to the panel's place at construction.
    titleTab.onTabClicked = [this]
    {
        if (masterPanel != nullptr)
            masterPanel->showTab (masterPanel->indexOfPanel (this));
    };
    // The call names juce::Component::setVisible because this class's own setVisible would ask a
    // master panel for its current tab instead of hiding this one.
    titleTab.onCloseClicked = [this] { juce::Component::setVisible (false); };
    titleTab.onOnOffClicked = [this] (bool on) { definition->setAttributeValue ("panel_enabled", on); };

    // Carries the stored state back to the switch; a tab without the switch has nothing to update.
    // Clicks go the other way, through onOnOffClicked above.
    definition->registerAttributeHandler ("panel_enabled",
                                          [this] (const juce::var& value)
                                          {
                                              if (titleTab.getOnOffButton() != nullptr)
                                                  titleTab.setOnOffState ((bool) value);
                                          });

    definition->declareAttribute ("brondelbodyrender", false, {});
    definition->declareAttribute ("brondeleditrender", false, {});
}

XmlPanel::~XmlPanel()
{
    // The tab is a child of the master panel; it has to leave the master's row
    // before this panel's members go.
    if (masterPanel != nullptr)
        masterPanel->forgetPanel (this, false);
}

// Also runs when a component further up is moved, so the parent is compared first: a panel still
// sitting directly in its master stays with it.
void XmlPanel::parentHierarchyChanged()
{
    // JUCE tells a parent about a removed child only while the child is on
    // screen; the child always hears of it.
    if (masterPanel != nullptr && getParentComponent() != masterPanel)
        masterPanel->forgetPanel (this, true);
}

void XmlPanel::configure()
{
    containerOnly = plainFlag (*definition, "container_only");
    titleTab.setVisible (! containerOnly);

    // Made anew at every configure, so a changed message name leaves no old subscription.
    messageHandler.reset();
    const auto visibleMessage = definition->getAttribute ("visible_message");

    if (visibleMessage.isString() && visibleMessage.toString().isNotEmpty() &&
        config.messageRouter != nullptr)
    {
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messageHandler->addHandler (visibleMessage.toString(), [this] (const Msg&) { setVisible (true); });
    }

    titleTab.setText (definition->getAttribute ("name").toString());

    if (! plainFlag (*definition, "has_shadow"))
    {
        shadower.reset();
    }
    else if (shadower == nullptr)
    {
        shadower =
            std::make_unique<juce::DropShadower> (juce::DropShadow (juce::Colour (0xff000000), 4, {3, 3}));
        shadower->setOwner (this);
    }

    titleTab.setShowCloseButton (plainFlag (*definition, "show_close_button"));
    titleTab.setShowOnOffButton (plainFlag (*definition, "show_on_off_button"));

    const auto lamp = definition->getAttribute ("lamp_at_front").toString();
    titleTab.setLamp (lamp.isNotEmpty(), lamp);

    topLineOnly = plainFlag (*definition, "top_line_only");
    titleTab.setTopLeftPosition (0, 1);

    floating = plainFlag (*definition, "floating");
    textureMode = plainFlag (*definition, "texture_dotted") ? 1 : 0;

    // When both flags are set the second assignment wins, so the equalizer caption is drawn and
    // the side strip is not.
    if (plainFlag (*definition, "brondelbodyrender"))
        renderMode = 1;
    if (plainFlag (*definition, "brondeleditrender"))
        renderMode = 2;
}

void XmlPanel::setVisible (bool shouldBeVisible)
{
    if (masterPanel == nullptr)
    {
        juce::Component::setVisible (shouldBeVisible);
        return;
    }

    masterPanel->showTab ((int) masterPanel->getDefinition().getAttribute ("current_tab"));
}

void XmlPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    if (w == 0 || h == 0 || textureMode != 1)
        return;

    // Starts out transparent, so the panel's body shows between the dots. Dots sit 3 pixels apart
    // and each row is 2% fainter than the one above before rounding: the first has 0.09 * 0.98 *
    // 255, rounded to alpha 22, and the hundredth, at y = 297, has 3.
    textureImage = juce::Image (juce::Image::ARGB, w, h, true);
    double factor = 0.09;

    for (int y = 0; y < h - 2; y += 3)
    {
        factor *= 0.98;
        const auto alpha = factor <= 0.0 ? 0 : (factor >= 1.0 ? 255 : juce::roundToInt (factor * 255.0));
        const auto dot = juce::Colour (0xffffffff).withAlpha ((juce::uint8) alpha);

        for (int x = 0; x < w - 2; x += 3)
            textureImage.setPixelAt (x, y, dot);
    }
}

void XmlPanel::paint (juce::Graphics& g)
{
    if (containerOnly)
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto outline = standardGrey.withMultipliedBrightness (0.6f);
    const auto body = panelBody.withMultipliedBrightness (0.6f);
    const auto thickness = floating ? 3.0f : 1.5f;
    const bool textured = textureMode != 0 && textureImage.isValid();

    if (topLineOnly)
    {
        if (textured)
            g.drawImageAt (textureImage, 0, 0);

        g.setColour (juce::Colour (0xff000000).withAlpha ((juce::uint8) 77));
        g.fillRect (juce::Rectangle<float> (6.0f, 0.5f, w, 0.5f));
        g.setColour (juce::Colour (0xff888888).withAlpha ((juce::uint8) 77));
        g.fillRect (juce::Rectangle<float> (6.0f, 1.5f, w, 1.5f));
    }
    else
    {
        const juce::Rectangle<float> area (0.0f, 0.0f, w, h);
        const auto top = textureMode != 0 ? panelBody.withMultipliedBrightness (0.8f) : body;

        // The order matters: first the body, then the dots, then the outline, so that the dots do
        // not cover the frame.
        fillVerticalGradient (g, area, top);
        g.fillRoundedRectangle (area, 8.0f);

        if (textured)
            g.drawImageAt (textureImage, 0, 0);

        g.setColour (outline.withMultipliedBrightness (0.8f));
        g.drawRoundedRectangle (area, 6.0f, thickness);
    }

    if (renderMode == 1)
        paintSideStrip (g);
    else if (renderMode == 2)
        paintEqualizerCaption (g);
}

void XmlPanel::paintSideStrip (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const int h = getHeight();

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 21));
    g.drawLine (1.5f, 101.5f, w - 2.0f, 101.5f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 128));
    g.drawLine (1.5f, 100.5f, w - 2.0f, 100.5f);

    const juce::Colour grey (0xff808080);
    g.setColour (grey.withBrightness (0.23f));
    g.fillRect (1, 10, 10, 90);

    // The lower strip ends in a curve towards the left edge.
    const auto bottom = (float) (h - 1);
    // The lower strip is h - 103 high and the curve takes at most half of that. At h = 110 this
    // gives 3, so the curve ends at y = 106; from h = 117 on it stays at 7.
    const auto rounding = (float) juce::jmin (7, (h - 103) / 2);
    juce::Path strip;
    strip.startNewSubPath (1.0f, 102.0f);
    strip.lineTo (11.0f, 102.0f);
    strip.lineTo (11.0f, bottom);
    strip.lineTo (6.0f, bottom);
    strip.quadraticTo (1.0f, bottom, 1.0f, bottom - rounding);
    strip.closeSubPath();
    g.setColour (grey.withBrightness (0.3f));
    g.fillPath (strip);

    g.setColour (brightGrey.withAlpha ((juce::uint8) 128));
    g.setFont (juce::Font (11.0f).withHorizontalScale (1.25f).withExtraKerningFactor (0.03f));

    // Each caption turns a quarter about its box's centre, so it reads upwards.
    const auto drawUpwards = [&g] (const juce::String& text, juce::Rectangle<float> box)
    {
        // Restores the transform when the lambda returns; otherwise the second caption would be
        // turned twice.
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi,
                                                         box.getCentreX(), box.getCentreY()));
        g.drawText (text, box, juce::Justification::centred, false);
    };

    drawUpwards ("AMP", {0.0f, 70.0f, 40.0f, 10.0f});
    // The box starts at -5 because it is 50 wide: its centre then lies at x = 20, the same as for
    // "AMP", so both captions line up after the turn.
    drawUpwards ("PITCH", {-5.0f, (float) (127 + (h - 102) / 2), 50.0f, 10.0f});
}

void XmlPanel::paintEqualizerCaption (juce::Graphics& g)
{
    const juce::Rectangle<float> box (31.0f, 21.0f, 96.0f, 13.0f);

    g.setColour (juce::Colour (0xff808080).withMultipliedBrightness (0.7f));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colour (0xff000000));
    g.setFont (juce::Font ("Monaco", 10.0f, juce::Font::plain));
    g.drawText ("EQUALIZER", box, juce::Justification::centred, false);
}

} // namespace ovf
