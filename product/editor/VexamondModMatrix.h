#pragma once

#include <resources/EmbeddedFonts.h>

#include <ovf_plugin/xci/ObjConfig.h>
#include <ovf_plugin/xci/UiDefinition.h>

#include <juce_gui_basics/juce_gui_basics.h>

/** The LFO's modulation destination ("p_mod_dest_a": 0 width, 1 rotation,
    2 pan) as a word; a click opens a menu of the destinations. */
class VexamondModMatrix : public juce::Button
{
public:
    /** Menu item ids, in menu order. */
    enum MenuItem
    {
        panItem = 1,
        rotationItem,
        widthItem
    };

    /** The definition must outlive the button. */
    VexamondModMatrix (const ovf::ObjConfig& buildContext, ovf::UiDefinition& panelDefinition,
                       int destination = 0);

    int getDestination() const noexcept { return destination; }
    void setDestination (int newDestination);

    /** The word shown for a destination; empty for unknown ones. */
    static juce::String getDestinationText (int destination);

    juce::PopupMenu createMenu() const;
    /** Writes the destination of the chosen item; 0 (no choice) writes nothing. */
    void handleMenuResult (int itemId);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;

private:
    SharedEmbeddedFonts fonts;
    const ovf::ObjConfig& config;
    ovf::UiDefinition& definition;
    int destination = 0;

    JUCE_DECLARE_NON_COPYABLE (VexamondModMatrix)
};
