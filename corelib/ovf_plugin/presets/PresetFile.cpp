#include "PresetFile.h"

#include <ovf_core/utils/UntrustedXml.h>

namespace ovf
{

const juce::Identifier PresetFile::stateType ("current");
const juce::Identifier PresetFile::identType ("__ident");
const juce::Identifier PresetFile::typeTagProperty ("type_tag");
const juce::Identifier PresetFile::instanceTagProperty ("instance_tag");
const juce::Identifier PresetFile::pluginNameProperty ("plugin_name");

const char* const PresetFile::noPresetInFileText = "The file does not hold a preset that can be read.";

void PresetFile::setIdent (juce::ValueTree state, const juce::String& typeTag,
                           const juce::String& instanceTag, const juce::String& pluginName)
{
    // A stale "__ident" left in the middle of the state would not be the last
    // child, where readers of the file look for it.
    for (auto stale = state.getChildWithName (identType); stale.isValid();
         stale = state.getChildWithName (identType))
        state.removeChild (stale, nullptr);

    juce::ValueTree ident (identType);
    ident.setProperty (typeTagProperty, typeTag, nullptr);
    ident.setProperty (instanceTagProperty, instanceTag, nullptr);
    ident.setProperty (pluginNameProperty, pluginName, nullptr);
    state.appendChild (ident, nullptr);
}

juce::String PresetFile::toText (const juce::ValueTree& state)
{
    auto xml = state.createXml();

    if (xml == nullptr)
        return {};

    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customHeader = {};
    format.customEncoding = "UTF-8";
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return xml->toString (format);
}

juce::String PresetFile::parse (const juce::String& text, juce::ValueTree& state)
{
    auto xml = UntrustedXml::parse (text);

    // Anything but a state node would replace "/current" with something else
    // and leave the store without it.
    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return noPresetInFileText;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid())
        return noPresetInFileText;

    state = tree;
    return {};
}

} // namespace ovf
