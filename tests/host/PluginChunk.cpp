/*
 * Builds chunks from a text or an element and takes them apart again. Building ends in makeRaw,
 * which checks nothing, so tests can make broken chunks with it too. Reading starts in getText,
 * which answers a bad header or length with an empty string; parse turns that into null and edit
 * into an empty block. The getters at the end add the nodes they do not find to the tree they are
 * given.
 */
#include "PluginChunk.h"

namespace PluginChunk
{

juce::MemoryBlock makeRaw (const char* magic, int32_t lengthField, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    out.writeInt (lengthField); // little-endian
    out.write (body.getData(), body.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock make (const juce::String& xmlText)
{
    const auto text = xmlText.toUTF8();
    // sizeInBytes counts the terminating zero but the length field must not: "abc" gives 4 - 1 =
    // 3.
    const auto n = text.sizeInBytes() - 1;
    juce::MemoryBlock body (text.getAddress(), n);
    body.append ("", 1);
    return makeRaw ("VC2!", (int32_t) n, body);
}

juce::MemoryBlock make (const juce::XmlElement& xml)
{
    return make (xml.toString (juce::XmlElement::TextFormat().singleLine()));
}

juce::String getText (const juce::MemoryBlock& chunk)
{
    if (chunk.getSize() < (size_t) headerSize || std::memcmp (chunk.getData(), "VC2!", 4) != 0)
        return {};

    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto n = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    // The size check above keeps this subtraction from wrapping. The zero byte after the text is
    // not required here.
    if (n > chunk.getSize() - headerSize)
        return {};

    return juce::String::fromUTF8 (bytes + headerSize, (int) n);
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& chunk)
{
    return juce::parseXML (getText (chunk));
}

juce::MemoryBlock edit (const juce::MemoryBlock& chunk, const std::function<void (juce::XmlElement&)>& change)
{
    auto xml = parse (chunk);

    if (xml == nullptr)
        return {};

    change (*xml);
    return make (*xml);
}

static juce::XmlElement& getOrCreateChild (juce::XmlElement& parent, const juce::String& name)
{
    if (auto* child = parent.getChildByName (name))
        return *child;

    return *parent.createNewChildElement (name);
}

juce::XmlElement& getOther (juce::XmlElement& current)
{
    return getOrCreateChild (current, "other");
}

juce::XmlElement& getInputRouting (juce::XmlElement& current)
{
    return getOrCreateChild (getOther (current), "input_routing");
}

juce::XmlElement& getParameterValue (juce::XmlElement& current, int index)
{
    return getOrCreateChild (getOrCreateChild (getOrCreateChild (current, "params"), juce::String (index)),
                             "value");
}

} // namespace PluginChunk
