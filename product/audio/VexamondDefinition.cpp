/*
 * Writes the editor's layout into the store as a tree of objects, each with a name, a type, a
 * place and attributes. initialise creates the two bars and the background between them, then one
 * helper each adds the stereo knobs, the display and the input routing to the background. The
 * knobs declare the host parameters and the routing object ties its settings to store paths, so
 * the layout and the parameters come from the same pass.
 */
#include "VexamondDefinition.h"

#include <ovf_plugin/xci/UiDefinition.h>

#include <initializer_list>
#include <utility>

namespace
{
const juce::Colour steelBlue (0xff4682b4);

// juce::var takes no unsigned 32-bit number, so the colour is cast to int with its bits kept:
// steelBlue, 0xff4682b4, is stored as -12156236.
juce::var argb (juce::Colour colour)
{
    return (int) colour.getARGB();
}

void setAttributes (ovf::UiDefinition& object,
                    std::initializer_list<std::pair<const char*, juce::var>> attributes)
{
    for (auto& [name, value] : attributes)
        object.setAttribute (name, value);
}

/** PAN and ROTATION: centred knobs with a value popup. */
void setCentredKnobAttributes (ovf::UiDefinition& knob, const char* label)
{
    setAttributes (knob, {{"midpoint", true},
                          {"popup_textbox", true},
                          {"colour", argb (steelBlue)},
                          {"label", label},
                          {"leftLabel", "L"},
                          {"rightLabel", "R"},
                          {"midPointLabel", "C"}});
}

// The knobs are created WIDTH, PAN, ROTATION, which declares the parameters in
// the order 0, 2, 1; the host sees them by index.
void addStereoAdjustPanel (const juce::ValueTree& parent)
{
    // The four numbers are x, y, width and height. The panel begins at 285, where the display
    // ends, and 285 + 145 fills the background's height of 430.
    ovf::UiDefinition panel (parent, "STEREO ADJUST", "panel", 0, 285, 285, 145);
    setAttributes (panel, {{"top_line_only", true}, {"container_only", true}});

    {
        // The three knobs stand in one row, PAN from 5 to 95, WIDTH from 97 to 187 and ROTATION
        // from 190 to 280, so a wider knob needs the other two moved.
        ovf::UiDefinition width (panel.getChildrenTree(), "WIDTH", "VexamondKnob", 97, 40, 90, 90);
        // Width goes from 0 to 3 and starts at 1, a third of the way along its range, while pan
        // and rotation start in the middle of theirs.
        width.addParameter (0, "value", "Stereo Width", 0.0f, 3.0f, 1.0f);
        setAttributes (width, {{"colour", argb (steelBlue.withRotatedHue (-0.05f))},
                               {"label", "WIDTH"},
                               {"leftLabel", "Mono"},
                               {"rightLabel", "Wide"},
                               {"midPointLabel", "Norm"},
                               {"midpointHackForWidth", true}});
    }

    {
        ovf::UiDefinition pan (panel.getChildrenTree(), "PAN", "VexamondKnob", 5, 40, 90, 90);
        pan.addParameter (2, "value", "Stereo Pan", -1.0f, 1.0f, 0.0f);
        setCentredKnobAttributes (pan, "PAN");
    }

    {
        ovf::UiDefinition rotation (panel.getChildrenTree(), "ROTATION", "VexamondKnob", 190, 40, 90, 90);
        rotation.addParameter (1, "value", "Stereo Rotation", -1.0f, 1.0f, 0.0f);
        setCentredKnobAttributes (rotation, "ROTATION");
    }
}

void addDisplay (const juce::ValueTree& parent)
{
    // The meters take x 15 to 45 and 240 to 270, which leaves 15 pixels at either side; the
    // goniometer and phasemeter share 50 to 235 between them.
    ovf::UiDefinition display (parent, "METER", "vexamond_display", 0, 0, 285, 285);
    const auto children = display.getChildrenTree();

    {
        ovf::UiDefinition goniometer (children, "Goniometer", "VexamondGoniometer", 50, 80, 185, 100);
        // "output" is the name the engine gives its output stream, and the meters below name their
        // streams the same way.
        goniometer.setAttribute ("source", "output");
    }
    {
        ovf::UiDefinition input (children, "Input", "VexamondMeter", 15, 20, 30, 225);
        input.setAttribute ("stream", "input");
    }
    {
        ovf::UiDefinition output (children, "Output", "VexamondMeter", 240, 20, 30, 225);
        output.setAttribute ("stream", "output");
    }
    {
        ovf::UiDefinition phasemeter (children, "Phasemeter", "phasemeter", 50, 234, 185, 10);
        phasemeter.setAttribute ("source", "output");
    }
}

// The panel has no width, so the strip covers nothing of the editor; its
// settings still reach the engine through the store.
void addInputRoutingPanel (const juce::ValueTree& parent)
{
    ovf::UiDefinition panel (parent, "INPUT ROUTING", "vxpanel", 0, 285, 0, 145);
    panel.setAttribute ("container_only", true);

    // The bounds are an expression on the parent's size, so this object has no width either.
    ovf::UiDefinition routing (panel.getChildrenTree(), "Input Routing", "VexamondInputRouting",
                               "0, 0, parent.width, parent.height");

    const std::pair<const char*, juce::var> settings[] = {
        {"channel_l_on", true},     {"channel_r_on", true},       {"channel_l_phase", false},
        {"channel_r_phase", false}, {"channel_input_routing", 0}, {"enabled", true},
    };

    // "enabled" is bound to "/current/other/input_routing[enabled]". All the settings are thus
    // attributes of one node, the one whose values the preset target resets when routing is off.
    for (auto& [name, defaultValue] : settings)
        routing.bindAttribute (name, "/current/other/input_routing[" + juce::String (name) + "]",
                               defaultValue);
}

const char* const aboutText = "Vexamond Sola by Orvane\n"
                              "Stereo width, rotation and pan for any stereo source.";
} // namespace

void VexamondDefinition::initialise (ovf::PluginStore& store)
{
    const auto top = store.getDefinition();

    {
        ovf::UiDefinition topLine (top, "TOPLINE", "VexamondTopBar", 0, 0, 285, 46);
    }
    {
        ovf::UiDefinition bottomLine (top, "BOTTOMLINE", "VexamondMiniBottomBar", 0, 476, 285, 46);
    }
    {
        // The parts stack without a gap: the top bar from 0 to 46, this one to 476 and the bottom
        // bar to 522. A change of one height moves what lies below.
        ovf::UiDefinition plugin (top, "plugin", "VexamondBackground", 0, 46, 285, 430);
        addStereoAdjustPanel (plugin.getChildrenTree());
        addDisplay (plugin.getChildrenTree());
        addInputRoutingPanel (plugin.getChildrenTree());
    }

    ovf::addStandardWindowDefinitions (top, aboutText);
}
