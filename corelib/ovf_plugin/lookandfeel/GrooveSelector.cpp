/*
 * Keeps one current groove and shows it as a button label and a slider position. A menu choice
 * replaces the whole groove, while the slider changes only its swing; both then report it.
 * setGroove() updates the display silently, so an owner can restore a groove without hearing back.
 */
#include "GrooveSelector.h"

namespace ovf
{

namespace
{
// The second step of a pair falls two thirds of the way through it.
constexpr float tripletSwing = 2.0f / 3.0f;

const Groove straightSixteenths {"Straight 1/16", "1/16", 16, 0.5f, 0.25f, 0.25f};
} // namespace

bool Groove::operator== (const Groove& other) const noexcept
{
    // The floats are compared exactly, which works for a groove copied from a preset.
    return name == other.name && label == other.label && steps == other.steps && swing == other.swing &&
           stepLength == other.stepLength && noteLength == other.noteLength;
}

GrooveSelector::GrooveSelector()
{
    addAndMakeVisible (menuButton);
    addAndMakeVisible (swingSlider);
    menuButton.setTriggeredOnMouseDown (true);
    menuButton.addListener (this);
    // The range is set before refreshDisplay(), since the slider clips its value to it.
    swingSlider.setRange (minimumSwing, maximumSwing);
    swingSlider.addListener (this);
    refreshDisplay();
}

GrooveSelector::~GrooveSelector()
{
    swingSlider.removeListener (this);
    menuButton.removeListener (this);
}

const juce::Array<Groove>& GrooveSelector::getPresets()
{
    // In each entry the steps fill four beats, as in 12 * 1/3 or 16 * 0.25. The position in the
    // list decides the menu item id.
    static const juce::Array<Groove> presets {
        {"Straight 1/8", "1/8", 8, 0.5f, 0.5f, 0.5f},
        {"Swung 1/8", "1/8 SW", 8, tripletSwing, 0.5f, 0.5f},
        straightSixteenths,
        {"Swung 1/16", "1/16 SW", 16, tripletSwing, 0.25f, 0.25f},
        {"Triplet 1/8", "1/8T", 12, 0.5f, 1.0f / 3.0f, 1.0f / 3.0f},
        {"Triplet 1/16", "1/16T", 24, 0.5f, 1.0f / 6.0f, 1.0f / 6.0f},
    };
    return presets;
}

Groove GrooveSelector::getPreset (int index)
{
    const auto& presets = getPresets();
    return juce::isPositiveAndBelow (index, presets.size()) ? presets.getReference (index)
                                                            : straightSixteenths;
}

void GrooveSelector::setGroove (const Groove& newGroove)
{
    groove = newGroove;
    refreshDisplay();
}

juce::PopupMenu GrooveSelector::createMenu() const
{
    juce::PopupMenu menu;
    const auto& presets = getPresets();

    // Once the slider has moved the swing away from a preset's value, no item is ticked.
    for (int i = 0; i < presets.size(); ++i)
        menu.addItem (i + 1, presets.getReference (i).name, true, presets.getReference (i) == groove);

    return menu;
}

void GrooveSelector::buttonClicked (juce::Button*)
{
    // The menu answers later, when the selector may already be gone.
    juce::Component::SafePointer<GrooveSelector> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton),
                                [safeThis] (int result)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->handleMenuResult (result);
                                });
}

void GrooveSelector::handleMenuResult (int itemId)
{
    if (itemId <= 0)
        return;

    // Item 4 gives index 3, "Swung 1/16", and its swing replaces one set by the slider.
    setGroove (getPreset (itemId - 1));
    reportChange();
}

void GrooveSelector::sliderValueChanged (juce::Slider*)
{
    // The name and label stay those of the groove that was chosen before.
    groove.swing = (float) swingSlider.getValue();
    reportChange();
}

void GrooveSelector::resized()
{
    auto area = getLocalBounds();
    menuButton.setBounds (area.removeFromLeft (area.getWidth() / 2));
    swingSlider.setBounds (area);
}

void GrooveSelector::refreshDisplay()
{
    menuButton.setButtonText (groove.label);
    // A notification would reach sliderValueChanged() and report the groove. A swing outside the
    // slider's range shows clipped but is kept in the groove as given.
    swingSlider.setValue (groove.swing, juce::dontSendNotification);
}

void GrooveSelector::reportChange()
{
    if (changeFunction)
        changeFunction (groove);
}

} // namespace ovf
