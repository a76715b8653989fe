#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

/** The caption of sliders and menus. It brightens while its control is
    hovered, can be dimmed when the control is switched off, and sits just
    below the component it is attached to. */
class LabelOV : public juce::Label
{
public:
    explicit LabelOV (const juce::String& componentName = {}, const juce::String& text = {});
    ~LabelOV() override;

    /** A component drawn behind the text, sized like the label. */
    void setBackground (std::unique_ptr<juce::Component> newBackground);
    juce::Component* getBackground() const noexcept { return background.get(); }

    void setHovered (bool isHovered);
    void setDimmed (bool isDimmed);
    bool isHovered() const noexcept { return hovered; }
    bool isDimmed() const noexcept { return dimmed; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

private:
    void applyTextColour();

    std::unique_ptr<juce::Component> background;
    bool hovered = false;
    bool dimmed = false;

    JUCE_DECLARE_NON_COPYABLE (LabelOV)
};

} // namespace ovf
