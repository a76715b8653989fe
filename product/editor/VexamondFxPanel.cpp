/*
 * Builds the effect panel from a selector row, four pages laid over each other and a mix knob. A
 * click runs from SelectionButton through chooseValue to selectionChosen, which writes
 * "fx_selection" and shows the page; a stored value arrives in selectionStored, which also sets
 * the selector and the caption. One number from 0 to 3 is at once option value, option index, name
 * index and page index, so these orders must stay the same. The pages and the mix knob exist only
 * after configure.
 */
#include "VexamondFxPanel.h"

#include "EasyLabel.h"

#include <ovf_plugin/xci/XciFactoryMap.h>

namespace
{
const ovf::XciRegistration<VexamondFxPanel> registration ("VexamondFxPanel");

const juce::Colour steelBlue (0xff4682b4);
const juce::Colour knobGrey (0xff808080);

// Holds the look the knob captions of this panel share; only text, box colour and gap differ
// between callers.
void addCaption (juce::Component& control, const juce::String& text, juce::Colour box, int gap)
{
    EasyLabel::Settings settings;
    settings.anchor = {0, 0};
    settings.textColour = 0xff000000;
    settings.boxColour = box.getARGB();
    settings.placement = 0;
    settings.style = 1;
    settings.gap = gap;
    settings.minimumWidth = 60;
    settings.fontHeight = 14.0f;
    settings.valueReadout = false;
    EasyLabel::create (control, text, settings);
}
} // namespace

//==============================================================================
VexamondFxPanel::EffectSelector::SelectionButton::SelectionButton (EffectSelector& owner,
                                                                   const Option& option)
    : juce::Button (option.label), value ((int) option.value), selector (owner)
{
}

void VexamondFxPanel::EffectSelector::SelectionButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const int w = getWidth(), h = getHeight();
    // The cast drops the fraction, so the highlighted level is 223 against 208 at rest.
    const auto level = (juce::uint8) (highlighted ? 255.0f - 31.333334f : 208.0f);

    g.setColour (juce::Colour::greyLevel (level));
    g.setFont (juce::Font (fonts->regular).withHeight (12.0f));
    g.drawText (getName(), 0, 0, w, h, juce::Justification::centredTop, true);

    // Compares a value with an index, which works because the constructor adds the options with
    // values 0 to 3 in that order.
    const bool chosen = value == selector.getSelectedIndex();
    g.setColour (chosen        ? juce::Colour (0xffffffff)
                 : highlighted ? juce::Colour (0xff1a1a1a)
                               : juce::Colour (0xff000000));
    // The 6-pixel dot ends 3 pixels above the bottom edge: in a row 26 high it covers 17 to 23,
    // under the name drawn at the top.
    g.fillEllipse ((float) (w / 2 - 3), (float) (h - 9), 6.0f, 6.0f);
}

void VexamondFxPanel::EffectSelector::SelectionButton::clicked()
{
    selector.chooseValue (value);
}

VexamondFxPanel::EffectSelector::EffectSelector()
{
    juce::Array<Option> options;
    for (int value = 0; value < 4; ++value)
        options.add ({getEffectName (value), value});

    // The options must be set before the buttons are made, since one button is built from each
    // option.
    setOptions (options);
    selectByValue (0);

    for (auto& option : getOptions())
        addAndMakeVisible (buttons.add (new SelectionButton (*this, option)));
}

VexamondFxPanel::EffectSelector::~EffectSelector() = default;

void VexamondFxPanel::EffectSelector::chooseValue (int value)
{
    const auto& options = getOptions();

    // Turns the value into an index for the base class. A value that no option has changes
    // nothing.
    for (int i = 0; i < options.size(); ++i)
        if ((int) options.getReference (i).value == value)
            chooseIndex (i);
}

void VexamondFxPanel::EffectSelector::selectionChanged()
{
    // The dots show the selection.
    for (auto* button : buttons)
        button->repaint();
}

void VexamondFxPanel::EffectSelector::resized()
{
    const int n = buttons.size();

    // Also keeps the division below from dividing by zero.
    if (n == 0)
        return;

    // Whole-pixel division leaves the remainder empty at the right: a width of 255 gives four
    // buttons of 63 and 3 spare pixels.
    const int d = getWidth() / n;

    for (int i = 0; i < n; ++i)
        buttons[i]->setBounds (i * d, 0, juce::jmax (d, 0), getHeight());
}

//==============================================================================
VexamondFxPanel::Page::Page (const juce::String& componentId, const ovf::ObjConfig& buildContext,
                             ovf::UiDefinition& panelDefinition)
    : config (buildContext), definition (panelDefinition)
{
    setComponentID (componentId);
    // Each page covers the whole panel, so its empty areas must let clicks through while its
    // controls still receive them.
    setInterceptsMouseClicks (false, true);
}

VexamondFxPanel::Knob& VexamondFxPanel::Page::addKnob (const juce::String& name,
                                                       const juce::String& attribute,
                                                       const juce::String& captionText, juce::Colour colour,
                                                       int captionGap)
{
    // The page owns the knob, so the returned reference is good for as long as the page lives.
    auto* knob = knobs.add (new Knob (name, config, definition, attribute));
    knob->setKnobColour (colour);
    // The shared default place; a page with a second knob has to move one of them, as PitchPanel
    // does.
    knob->setBounds (115, 180, 90, 90);
    addAndMakeVisible (*knob);
    addCaption (*knob, captionText, colour, captionGap);
    return *knob;
}

VexamondFxPanel::Toggle& VexamondFxPanel::Page::addToggle (const juce::String& text,
                                                           const juce::String& attribute)
{
    // A page has room for one toggle: another call would destroy the first and leave its reference
    // dangling.
    toggle = std::make_unique<Toggle> (config, definition, attribute);
    toggle->setButtonText (text);
    toggle->setBounds (50, 120, 43, 27);
    addAndMakeVisible (*toggle);
    return *toggle;
}

VexamondFxPanel::PitchPanel::PitchPanel (const ovf::ObjConfig& c, ovf::UiDefinition& d)
    : Page ("DETUNE", c, d)
{
    auto& detune = addKnob ("Detune", "p_shift_amount", "DETUNE", steelBlue);
    detune.units = "cents";
    detune.setLabels ("0", "1", {});

    auto& timing = addKnob ("Timing", "p_shift_tightness", "TIMING", knobGrey);
    // Keeps the limits the knob already has and changes only the step, to 1.
    timing.setRange (timing.getMinimum(), timing.getMaximum(), 1.0);
    timing.percentMode = true;
    // Access through the base type reaches LabelledComponent's own members even if a derived class
    // declares the same names.
    ovf::LabelledComponent& timingCaptionPlace = timing;
    timingCaptionPlace.position = ovf::LabelledComponent::above;
    timingCaptionPlace.height = 10;
    timingCaptionPlace.gap = -1;
    timing.setLabels ("Tight", "Loose", {});
    // Moves this knob to columns 15 to 105, clear of the detune knob that starts at 115.
    timing.setBounds (15, 180, 90, 90);

    addToggle ("R-L", "shift_lrswap");
}

VexamondFxPanel::DelayPanel::DelayPanel (const ovf::ObjConfig& c, ovf::UiDefinition& d) : Page ("DELAY", c, d)
{
    auto& time = addKnob ("Delay Time", "p_delay_amount", "DELAY", steelBlue, 0);
    time.units = "ms";
    time.midpointMode = true;
    time.setLabels ("40ms", "40ms", "0ms");
}

VexamondFxPanel::ExpanderPanel::ExpanderPanel (const ovf::ObjConfig& c, ovf::UiDefinition& d)
    : Page ("EXPANDER", c, d)
{
    addKnob ("Size", "p_dimexp_size", "SIZE", steelBlue);
    addToggle ("WARM", "p_dimexp_lpf");
}

VexamondFxPanel::SplitPanel::SplitPanel (const ovf::ObjConfig& c, ovf::UiDefinition& d) : Page ("SPLIT", c, d)
{
    addKnob ("Split Tune", "p_split_adjust", "FOCUS", steelBlue).midpointMode = true;
}

//==============================================================================
VexamondFxPanel::VexamondFxPanel (const ovf::ObjConfig& buildContext)
    : ovf::XmlComponentInterface (buildContext)
{
    // Capturing this is sound because the selector is a member and goes away with the panel.
    selector.setChangeFunction ([this] (const juce::var& value) { selectionChosen ((int) value); });

    // The definition is the interface part's and outlives the component part
    // only while this widget is being destroyed, when no store change runs.
    definition->registerAttributeHandler ("fx_selection",
                                          [this] (const juce::var& value) { selectionStored (value); });
    definition->registerAttributeHandler ("p_fx_enable",
                                          [this] (const juce::var& value)
                                          {
                                              // Only a value of exactly 1 gives full opacity. The
                                              // change is one of look: dimmed controls still take
                                              // input.
                                              const float alpha = (float) value == 1.0f ? 1.0f : 0.5f;
                                              for (auto* child : getChildren())
                                                  child->setAlpha (alpha);
                                          });

    setInterceptsMouseClicks (false, true);
}

VexamondFxPanel::~VexamondFxPanel()
{
    pages.clear();
}

juce::String VexamondFxPanel::getEffectName (int value)
{
    const char* const names[] = {"DETUNE", "DELAY", "REFLECT", "SPLIT"};
    // Guards the array, so -1 or 4 gives an empty name instead of a read outside it.
    return juce::isPositiveAndBelow (value, 4) ? names[value] : "";
}

void VexamondFxPanel::configure()
{
    // The list does not own the pages, so it is emptied before the assignments below destroy the
    // old ones and leave its pointers dangling.
    pages.clear();
    auto& d = *definition;

    pitchPanel = std::make_unique<PitchPanel> (config, d);
    delayPanel = std::make_unique<DelayPanel> (config, d);
    expanderPanel = std::make_unique<ExpanderPanel> (config, d);
    splitPanel = std::make_unique<SplitPanel> (config, d);
    // The position here is the selection value that shows the page, and must match the order in
    // getEffectName.
    pages.add (pitchPanel.get(), delayPanel.get(), expanderPanel.get(), splitPanel.get());

    for (auto* page : pages)
        addAndMakeVisible (*page);

    mixKnob = std::make_unique<Knob> ("FX Mix", config, d, "p_fx_mix");
    addCaption (*mixKnob, "MIX", knobGrey, -5);
    mixKnob->setName ("FX Mix");
    mixKnob->setLabels ("Dry", "Wet", {});
    addAndMakeVisible (*mixKnob);

    // The selector is a member and stays the same object over repeated calls, unlike the pages and
    // the knob.
    addAndMakeVisible (selector);
    selector.setWantsKeyboardFocus (false);

    showPage (0);
    // The panel may have been given its size before these children existed, so they are laid out
    // here.
    resized();
}

// Switches the page directly and leaves the caption to selectionStored, so the caption follows the
// stored value.
void VexamondFxPanel::selectionChosen (int value)
{
    definition->setAttributeValue ("fx_selection", value);
    showPage (value);
}

void VexamondFxPanel::selectionStored (const juce::var& stored)
{
    const int value = (int) stored;
    selector.selectByValue (value);
    showPage (value);
    caption = getEffectName (value);
    repaint();
}

void VexamondFxPanel::showPage (int value)
{
    // A value outside the list hides all pages.
    for (int i = 0; i < pages.size(); ++i)
        pages[i]->setVisible (i == value);
}

void VexamondFxPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    g.setColour (juce::Colour (0xff000000));
    g.fillRect (0, h - 1, w, 1);

    g.setColour (juce::Colour (0xffd0d0d0));
    g.setFont (juce::Font (fonts->regular).withHeight (20.0f));
    g.drawText (caption, 15, 90, 60, 20, juce::Justification::centredLeft, false);

    g.fillRect (15, 15, 1, 70);

    // The rule resumes below the caption and stops 15 pixels above the bottom: a height of 200
    // gives 40 pixels from row 145. At 160 or less nothing would remain, so it is skipped.
    if (h - 15 > 145)
        g.fillRect (15, 145, 1, h - 160);
}

void VexamondFxPanel::resized()
{
    // Can run before configure, when the list is empty and the mix knob is null.
    for (auto* page : pages)
        page->setBounds (getLocalBounds());

    if (mixKnob != nullptr)
        mixKnob->setBounds (115, 65, 90, 90);

    selector.setBounds (20, 15, getWidth() - 30, 26);
}
