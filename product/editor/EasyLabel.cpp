/*
 * Keeps a text label beside a control, as its sibling in the same parent. The label listens to the
 * control and takes over its position, visibility and parent, while the control's properties own
 * the label and release it with the control. For a slider with the value readout on, hovering lays
 * an overlay with the current value over the text, a double-click swaps the overlay for a text
 * box, and Return in that box sets the slider.
 */
#include "EasyLabel.h"

#include <ovf_plugin/lookandfeel/SliderBase.h>

#include <cmath>

// The key under which a control holds its label, also used by others to find it.
const juce::Identifier EasyLabel::propertyName ("_label_object");

/** The typed-value box: Return applies, Escape cancels, both close it. */
class EasyLabel::ValueEditor : public juce::TextEditor
{
public:
    explicit ValueEditor (EasyLabel& owner) : label (owner) {}

    bool keyPressed (const juce::KeyPress& key) override
    {
        // Closing deletes this editor: nothing may touch it afterwards.
        if (key == juce::KeyPress::returnKey)
        {
            label.closeValueEditor (true);
            return true;
        }

        if (key == juce::KeyPress::escapeKey)
        {
            label.closeValueEditor (false);
            return true;
        }

        return juce::TextEditor::keyPressed (key);
    }

private:
    EasyLabel& label;
};

//==============================================================================
EasyLabel* EasyLabel::create (juce::Component& control, const juce::String& text, const Settings& settings)
{
    auto* label = new EasyLabel (control, text, settings);
    // The property holds the label by reference count. Creating a second label for the same
    // control replaces the property and so releases the first.
    control.getProperties().set (propertyName, juce::var (label));
    return label;
}

EasyLabel::EasyLabel (juce::Component& controlToFollow, const juce::String& labelText,
                      const Settings& labelSettings)
    : textColour (labelSettings.textColour), boxColour (labelSettings.boxColour), control (&controlToFollow),
      text (labelSettings.style == 1 ? labelText.toUpperCase() : labelText), settings (labelSettings)
{
    controlToFollow.addComponentListener (this);
    // Does nothing while the control has no parent; componentParentHierarchyChanged attaches the
    // label later.
    attach();
    updatePosition();
    setVisible (controlToFollow.isVisible());

    // Without the readout, clicks pass through the label to whatever lies beneath it.
    setInterceptsMouseClicks (settings.valueReadout, settings.valueReadout);

    // Hovering over the slider or its children then reaches mouseEnter here, as hovering over the
    // label does.
    if (settings.valueReadout && getSlider() != nullptr)
        controlToFollow.addMouseListener (this, true);
}

EasyLabel::~EasyLabel()
{
    // The control is null here when its own deletion came first; otherwise it must forget this
    // listener before the label goes.
    if (control != nullptr)
    {
        control->removeComponentListener (this);
        control->removeMouseListener (this);
    }

    // The overlay's destructor reads the label's control pointer, so it goes while the label's
    // members still exist.
    overlay.reset();

    if (editor != nullptr)
        editor->exitModalState (0);

    editor.reset();
}

juce::Slider* EasyLabel::getSlider() const
{
    // Gives null for a control that is no slider and also once the control is gone.
    return dynamic_cast<juce::Slider*> (control);
}

juce::Font EasyLabel::getLabelFont() const
{
    // Style 1 uses the embedded face and ignores the bold setting, which counts only in style 0.
    if (settings.style == 1)
        return juce::Font (fonts->regular).withHeight (settings.fontHeight);

    if (settings.style == 0 && settings.bold)
        return juce::Font (settings.fontHeight, juce::Font::bold);

    return juce::Font (settings.fontHeight);
}

void EasyLabel::attach()
{
    if (control == nullptr)
        return;

    if (auto* parent = control->getParentComponent())
    {
        parent->addAndMakeVisible (this);
        updatePosition();
        // addAndMakeVisible has just shown the label, so a hidden control needs it hidden again.
        setVisible (control->isVisible());
    }
}

void EasyLabel::updatePosition()
{
    if (control == nullptr)
        return;

    // These bounds are in the parent's coordinates, which the label shares as a sibling.
    const auto c = control->getBounds();
    const int textWidth = (int) std::ceil (getLabelFont().getStringWidthFloat (text));
    const int extra = settings.style == 1 ? 8 : 0;
    const int height = juce::roundToInt (settings.fontHeight) + (settings.style == 1 ? 4 : 0);
    // With style 1, a font height of 14, a minimum width of 60 and a text 30 wide, the box is 60 +
    // 8 = 68 wide and 14 + 4 = 18 high.
    const int boxWidth = juce::jmax (textWidth + 2, settings.minimumWidth) + extra;
    const int gap = settings.gap;

    // Placements 0 and 1 stand above the control, 2 below it, 3 starts from its middle line, 4
    // stands to its left and 5 is centred on the anchor, wherever the control is. Any other number
    // leaves the bounds as they are.
    switch (settings.placement)
    {
        case 0:
            setBounds (c.getX() + (c.getWidth() - boxWidth) / 2, c.getY() - gap - height, boxWidth, height);
            break;
        case 1:
            setBounds (c.getX(), c.getY() - gap - juce::jmax (height, 0), c.getWidth(),
                       juce::jmax (height, 0));
            break;
        case 2:
            setBounds (c.getX() + (c.getWidth() - boxWidth) / 2, c.getBottom() + gap, boxWidth, height);
            break;
        case 3:
            setBounds (c.getX() + (c.getWidth() - boxWidth) / 2, c.getY() + c.getHeight() / 2 + gap, boxWidth,
                       height);
            break;
        case 4:
            // A negative gap pushes the label over the control: with the control at x 40, a gap of
            // -15 and a box 68 wide, the label spans -13 to 55.
            setBounds (c.getX() - gap - boxWidth, c.getY() + (c.getHeight() - height) / 2, boxWidth, height);
            break;
        case 5:
            setBounds (settings.anchor.x - boxWidth / 2, settings.anchor.y - height / 2, boxWidth, height);
            break;
        default:
            break;
    }
}

juce::Justification EasyLabel::getJustification() const
{
    // Placement 1 is as wide as the control, so its text starts at the control's left edge;
    // placement 4 ends its text on the side next to the control.
    if (settings.style == 0 && settings.placement == 1)
        return juce::Justification::centredLeft;

    if (settings.style == 0 && settings.placement == 4)
        return juce::Justification::centredRight;

    return juce::Justification::centred;
}

void EasyLabel::paint (juce::Graphics& g)
{
    // The overlay paints only text, so the label's own text must be left out beneath it or the two
    // would mix.
    const bool covered = overlay != nullptr || editor != nullptr;
    const auto font = getLabelFont();
    g.setFont (font);

    if (settings.style == 1)
    {
        const float textWidth = std::ceil (font.getStringWidthFloat (text));
        g.setColour (boxColour);
        // The box fits the text, not the component: for a text 30 wide in a label of 68 it is 36
        // wide and starts at x 16.
        g.fillRoundedRectangle (((float) getWidth() - (textWidth + 6.0f)) * 0.5f, 0.0f, textWidth + 6.0f,
                                (float) getHeight(), 3.0f);
    }
    else if (settings.style != 0)
    {
        return;
    }

    if (! covered)
    {
        g.setColour (textColour);
        g.drawText (text, getLocalBounds(), getJustification(), false);
    }
}

void EasyLabel::mouseEnter (const juce::MouseEvent&)
{
    // Enter events arrive from both the slider and the label; an overlay already there is kept.
    if (settings.valueReadout && overlay == nullptr)
        if (auto* slider = getSlider())
        {
            overlay = std::make_unique<SliderValueOverlay> (*slider, *this);
            addAndMakeVisible (*overlay);
            overlay->setBounds (getLocalBounds());
        }

    repaint();
}

void EasyLabel::mouseExit (const juce::MouseEvent&)
{
    // Moving from the label onto its own overlay also counts as an exit. Children are included in
    // this test, so the overlay stays in that case.
    if (! isMouseOver (true))
    {
        overlay.reset();
        repaint();
    }
}

void EasyLabel::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Double-clicks on the slider arrive here too, but only one on the overlay opens the box.
    if (overlay != nullptr && event.eventComponent == overlay.get())
        openValueEditor();
}

void EasyLabel::openValueEditor()
{
    if (! settings.valueReadout || getSlider() == nullptr)
        return;

    overlay.reset();
    editor = std::make_unique<ValueEditor> (*this);
    addAndMakeVisible (*editor);
    editor->setBounds (getLocalBounds());
    // Modal and with the keyboard focus, so Return and Escape go to the box.
    editor->enterModalState (true);
    repaint();
}

void EasyLabel::closeValueEditor (bool apply)
{
    if (editor == nullptr)
        return;

    // Taken out first, so the label is consistent whatever the slider's listeners do.
    std::unique_ptr<juce::TextEditor> closing (std::move (editor));
    // The local pointer keeps the box alive to the end of this method, so its text can still be
    // read below.
    closing->exitModalState (0);

    if (apply)
        if (auto* slider = getSlider())
            slider->setValue (
                ovf::finiteOrCurrentValue (*slider, slider->getValueFromText (closing->getText())),
                juce::sendNotificationSync);

    repaint();
}

void EasyLabel::componentMovedOrResized (juce::Component&, bool, bool)
{
    updatePosition();
}

void EasyLabel::componentVisibilityChanged (juce::Component& component)
{
    setVisible (component.isVisible());
}

void EasyLabel::componentParentHierarchyChanged (juce::Component&)
{
    // Also called for changes higher up the tree. Attaching again to the same parent adds no
    // second copy, and a new parent takes the label over from the old one.
    attach();
}

void EasyLabel::componentBeingDeleted (juce::Component&)
{
    // The control's properties release this label right after.
    control = nullptr;
}

//==============================================================================
EasyLabel::SliderValueOverlay::SliderValueOverlay (juce::Slider& s, EasyLabel& owner)
    : slider (s), label (owner)
{
    slider.addListener (this);
    // Passes the overlay's mouse events to the label, whose mouseDoubleClick opens the value box.
    addMouseListener (&label, false);
}

EasyLabel::SliderValueOverlay::~SliderValueOverlay()
{
    removeMouseListener (&label);

    // A label outliving its slider is being released by the slider's own
    // teardown, when the slider can no longer be called.
    if (label.control != nullptr)
        slider.removeListener (this);
}

void EasyLabel::SliderValueOverlay::paint (juce::Graphics& g)
{
    // Font, colour and justification are the label's own, so the value appears in the place and
    // look of the text it covers.
    g.setFont (label.getLabelFont());
    g.setColour (label.textColour);
    g.drawText (slider.getTextFromValue (slider.getValue()), getLocalBounds(), label.getJustification(),
                true);
}
