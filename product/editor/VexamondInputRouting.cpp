/*
 * Shows and sets how the two input channels are routed. The store value "channel_input_routing"
 * links the parts: a mode button writes it, and separate handlers in the button row and the panel
 * then update the toggles, the strips' letters and the drawing. configure makes the two strips and
 * the row; until then layout does nothing and paint stops after background and title. The drawing
 * takes its position from the strips, so resized and paint share one set of measures.
 */
#include "VexamondInputRouting.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondInputRouting> registration ("VexamondInputRouting");

const juce::Colour lineColour (0xffd0d0d0);
const juce::Colour symbolFill (0xff1e1e1e);
} // namespace

//==============================================================================
VexamondInputRouting::ModeButtons::ModeButton::ModeButton (ModeButtons& owner, const juce::String& text,
                                                           int value)
    : juce::Button (text), row (owner), modeValue (value)
{
    setClickingTogglesState (true);
}

void VexamondInputRouting::ModeButtons::ModeButton::clicked()
{
    // The toggle has already flipped here, so a click on the lit mode turns it off and writes the
    // normal mode, which has no button of its own.
    row.definition.setAttributeValue ("channel_input_routing",
                                      juce::var (getToggleState() ? modeValue : (int) inputRoutingNormal));
}

void VexamondInputRouting::ModeButtons::ModeButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (juce::Colour (getToggleState() ? 0xffffa500 : 0xff767676));
    g.setFont (juce::Font (row.fonts->regular).withHeight (12.0f));
    g.drawText (getName(), getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
VexamondInputRouting::ModeButtons::ModeButtons (ovf::UiDefinition& definitionToUse)
    : definition (definitionToUse)
{
    // Needs an entry for each element of buttons, because the loop below indexes both with the
    // same counter.
    const std::pair<const char*, InputRoutingMode> modes[] = {
        {"MONO", inputRoutingMono},
        {"SWAP", inputRoutingSwap},
        {"M-S", inputRoutingMidSide},
        {"S-M", inputRoutingSideMid},
    };

    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = std::make_unique<ModeButton> (*this, modes[i].first, (int) modes[i].second);

    // Held weakly: a row replaced by a later configure leaves this handler behind.
    juce::Component::SafePointer<ModeButtons> safeThis (this);
    definition.registerAttributeHandler (
        "channel_input_routing",
        [safeThis] (const juce::var& value)
        {
            if (safeThis == nullptr)
                return;

            // Lights the one matching button, or none for the normal mode. This is also what
            // clears the previous mode, as the buttons form no radio group. Without
            // dontSendNotification the change would run clicked and write to the store again.
            for (auto& button : safeThis->buttons)
                button->setToggleState (button->getModeValue() == (int) value, juce::dontSendNotification);
        });

    for (auto& button : buttons)
        addAndMakeVisible (*button);
}

VexamondInputRouting::ModeButtons::~ModeButtons()
{
    for (auto& button : buttons)
        button.reset();
}

void VexamondInputRouting::ModeButtons::resized()
{
    const int w = getWidth(), h = getHeight();
    // Rounds down: the 170-pixel row gives buttons of 42 and leaves 2 pixels unused at the right.
    const int d = w / numButtons;

    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i]->setBounds (i * d, 0, juce::jmin (d, w - i * d), h);
}

//==============================================================================
VexamondInputRouting::VexamondInputRouting (const ovf::ObjConfig& config)
    : ovf::XmlComponentInterface (config)
{
    setInterceptsMouseClicks (false, true);

    definition->registerAttributeHandler ("enabled",
                                          [this] (const juce::var& value)
                                          {
                                              const float alpha = (bool) value ? 1.0f : 0.5f;

                                              for (auto* child : getChildren())
                                                  child->setAlpha (alpha);
                                          });

    definition->registerAttributeHandler ("channel_input_routing",
                                          [this] (const juce::var& value)
                                          {
                                              mode = (int) value;

                                              // The strips are null until configure has run, while
                                              // the mode is kept for paint either way. Repainting
                                              // a strip also repaints its buttons, whose letter
                                              // depends on the mode.
                                              for (auto* strip : {leftStrip.get(), rightStrip.get()})
                                                  if (strip != nullptr)
                                                  {
                                                      strip->setMode (mode);
                                                      strip->repaint();
                                                  }

                                              repaint();
                                          });
}

VexamondInputRouting::~VexamondInputRouting()
{
    modeRow.reset();
    rightStrip.reset();
    leftStrip.reset();
}

void VexamondInputRouting::configure()
{
    leftStrip = std::make_unique<VexamondChannel> (config, *definition, "l");
    addAndMakeVisible (*leftStrip);
    rightStrip = std::make_unique<VexamondChannel> (config, *definition, "r");
    addAndMakeVisible (*rightStrip);
    modeRow = std::make_unique<ModeButtons> (*definition);
    addAndMakeVisible (*modeRow);

    // An earlier resize returned without effect while the children were missing, so the layout is
    // done now.
    resized();
}

void VexamondInputRouting::resized()
{
    const int w = getWidth(), h = getHeight();

    if (leftStrip == nullptr || rightStrip == nullptr || modeRow == nullptr)
        return;

    // Centres a block of 124 by 62: two strips 24 high with 14 between, and 64 pixels right of the
    // 60-pixel strips for the lines. A panel of 284 by 145 puts it at x 80, y 41.
    const int x = (w - 124) / 2, y = (h - 62) / 2;
    leftStrip->setBounds (x, y, 60, 24);
    rightStrip->setBounds (x, y + 38, 60, 24);

    // Leaves 10 pixels free at the bottom and centres the row in the 20 above, rows 115 to 135 at
    // a height of 145. The limits keep the trimmed amounts within a very low panel.
    auto area = getLocalBounds().withTrimmedBottom (juce::jmin (h, 10));
    const auto strip = area.removeFromBottom (juce::jmin (20, area.getHeight()));
    modeRow->setBounds (strip.withSizeKeepingCentre (170, 20));
}

void VexamondInputRouting::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e1e1e), 30.0f, 30.0f,
                                             juce::Colour (0xff272727), (float) w, (float) h, false));
    g.fillAll();

    g.setColour (lineColour);
    g.setFont (juce::Font (fonts->regular).withHeight (14.0f));
    g.drawText ("INPUT ROUTING", 0, 0, w, juce::jmin (h, 25), juce::Justification::centred, true);

    if (leftStrip == nullptr || rightStrip == nullptr)
        return;

    const auto x0 = (float) leftStrip->getX();
    // The lines run through the middle of each strip: with strips at y 41 and 79 the rows are 53
    // and 91.
    const auto centreRow = [] (const juce::Component& strip) { return strip.getY() + strip.getHeight() / 2; };
    const auto yL = (float) centreRow (*leftStrip), yR = (float) centreRow (*rightStrip);
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    // Each line starts on its own strip's row; crossing modes end it on the other's.
    for (auto [from, to] : {std::make_pair (yR, yL), std::make_pair (yL, yR)})
    {
        juce::Path line;
        // Starts at the strip's left edge. Child components paint over their parent, so the line
        // shows only between the buttons and to the right of them.
        line.startNewSubPath (x0, from);
        line.lineTo (x0 + 74.0f, from);

        if (mode == inputRoutingNormal || mode == inputRoutingMidSide || mode == inputRoutingSideMid)
        {
            line.lineTo (x0 + 124.0f, from);
        }
        else if (mode == inputRoutingMono || mode == inputRoutingSwap)
        {
            // The slanted part spans x0 + 74 to x0 + 104, so the two lines cross at x0 + 89,
            // halfway between the rows. Swap and mono share this path; mono adds the symbol below.
            line.lineTo (x0 + 104.0f, to);
            line.lineTo (x0 + 124.0f, to);
        }

        g.strokePath (line, stroke);
    }

    const auto middle = (float) (h / 2);

    if (mode == inputRoutingMidSide || mode == inputRoutingSideMid)
    {
        // Tall enough to cover both rows: around a middle of 72 it reaches from 42 to 102, over
        // lines at 53 and 91. The fill goes first to hide the lines behind the box.
        const juce::Rectangle<float> matrix (x0 + 80.0f, middle - 30.0f, 22.0f, 60.0f);
        g.setColour (symbolFill);
        g.fillRect (matrix);
        g.setColour (lineColour);
        g.drawRect (matrix, 2.0f);
    }
    else if (mode == inputRoutingMono)
    {
        // Centred on x0 + 89, where the slanted lines cross, and filled so that the crossing does
        // not show behind the plus.
        const juce::Rectangle<float> sum (x0 + 79.0f, middle - 10.0f, 20.0f, 20.0f);
        g.setColour (symbolFill);
        g.fillEllipse (sum);
        g.setColour (lineColour);
        g.drawEllipse (sum, 2.0f);

        juce::Path plus;
        // Two 12-pixel strokes through the circle's centre, as separate sub-paths so that no line
        // joins them.
        plus.startNewSubPath (x0 + 83.0f, middle);
        plus.lineTo (x0 + 95.0f, middle);
        plus.startNewSubPath (x0 + 89.0f, middle - 6.0f);
        plus.lineTo (x0 + 89.0f, middle + 6.0f);
        g.strokePath (plus, juce::PathStrokeType (2.0f));
    }

    // Painted last so that the 4-pixel shade at the top edge lies over the background.
    g.setGradientFill (
        juce::ColourGradient::vertical (juce::Colour (0x4c000000), 0.0f, juce::Colour (0x00000000), 4.0f));
    g.fillRect (0, 0, w, 4);
}
