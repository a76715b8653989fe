#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

/** The preset file: JUCE's XML text of a state node "current", in UTF-8
    without a byte-order mark, lines ending "\r\n" and wrapped at 60
    characters, with an "__ident" child last that names the kind of preset. */
class PresetFile
{
public:
    static const juce::Identifier stateType;           // "current"
    static const juce::Identifier identType;           // "__ident"
    static const juce::Identifier typeTagProperty;     // "type_tag"
    static const juce::Identifier instanceTagProperty; // "instance_tag"
    static const juce::Identifier pluginNameProperty;  // "plugin_name"

    /** What a file holding no readable state gives on load. */
    static const char* const noPresetInFileText;

    /** Gives the state an "__ident" child as its last child, replacing any
        it had, with the three tags in file order. */
    static void setIdent (juce::ValueTree state, const juce::String& typeTag, const juce::String& instanceTag,
                          const juce::String& pluginName);

    /** The file text of a state. */
    static juce::String toText (const juce::ValueTree& state);

    /** Reads a file's text into a state tree (still carrying its "__ident").
        Text that holds no element, whose root is not a state node, or that
        is not safe to parse (see UntrustedXml) gives noPresetInFileText and
        leaves the tree as it was. */
    static juce::String parse (const juce::String& text, juce::ValueTree& state);
};

} // namespace ovf
