#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** The plug-in's own state chunk as the host stores it: "VC2!", a 32-bit
    little-endian length n, n bytes of XML and a zero byte not counted in n.
    Built and taken apart here byte by byte, independently of JUCE's
    copyXmlToBinary, so that the tests notice when the plug-in's bytes drift. */
namespace PluginChunk
{

constexpr int headerSize = 8;

/** A well-formed chunk around the given XML text. */
juce::MemoryBlock make (const juce::String& xmlText);

/** A well-formed chunk around the element, written on a single line. */
juce::MemoryBlock make (const juce::XmlElement& xml);

/** A chunk with any magic and length field, followed by the bytes given and
    nothing else. */
juce::MemoryBlock makeRaw (const char* magic, int32_t lengthField, const juce::MemoryBlock& body);

/** The XML text of a well-formed chunk (empty when the header is wrong). */
juce::String getText (const juce::MemoryBlock& chunk);

/** The parsed XML of a well-formed chunk, or null. */
std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& chunk);

/** The chunk with its XML changed by the edit. */
juce::MemoryBlock edit (const juce::MemoryBlock& chunk,
                        const std::function<void (juce::XmlElement&)>& change);

/** "current"/"other" and "current"/"other"/"input_routing", created when missing. */
juce::XmlElement& getOther (juce::XmlElement& current);
juce::XmlElement& getInputRouting (juce::XmlElement& current);

/** "current"/"params"/<index>/"value", whose attribute "value" holds the
    parameter in its own range (created when missing). */
juce::XmlElement& getParameterValue (juce::XmlElement& current, int index);

} // namespace PluginChunk
