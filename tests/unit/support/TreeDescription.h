/*
 * Turns properties into texts such as "gain=double:0.500000", whose prefix keeps an int 1 and a
 * double 1 apart. describeProperties copies a tree's properties into pairs and hands them to
 * describe, which also takes a hand-written list of expected ones, so both sides are formatted
 * alike. childTypes lists the types of the direct children only.
 */
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <utility>
#include <vector>

namespace ovftest
{

/** Readable, type-exact descriptions of tree properties, so a test can compare
    a node's properties (names, order, types, values) in one assertion with a
    useful failure message. */
namespace tree_description
{
using Properties = std::vector<std::pair<juce::String, juce::var>>;

inline std::string describeValue (const juce::var& value)
{
    // Keeps a void value, "void", apart from an empty string, "string:".
    if (value.isVoid())
        return "void";
    if (value.isBool())
        return std::string ("bool:") + ((bool) value ? "true" : "false");
    if (value.isInt())
        return "int:" + juce::String ((int) value).toStdString();
    if (value.isInt64())
        return "int64:" + juce::String ((juce::int64) value).toStdString();
    // Rounded to six decimals: 0.12345678 gives "double:0.123457", so smaller differences do not
    // show.
    if (value.isDouble())
        return "double:" + juce::String ((double) value, 6).toStdString();
    if (value.isString())
        return "string:" + value.toString().toStdString();
    // Contents are left out, so two different objects read the same.
    if (value.isObject())
        return "object";
    return "other:" + value.toString().toStdString();
}

inline std::vector<std::string> describe (const Properties& properties)
{
    std::vector<std::string> result;

    for (auto& [name, value] : properties)
        result.push_back (name.toStdString() + "=" + describeValue (value));

    return result;
}

inline std::vector<std::string> describeProperties (const juce::ValueTree& tree)
{
    Properties properties;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        // Goes by index, so the same properties in another order compare unequal.
        const auto name = tree.getPropertyName (i);
        properties.emplace_back (name.toString(), tree.getProperty (name));
    }

    return describe (properties);
}

inline std::vector<std::string> childTypes (const juce::ValueTree& tree)
{
    std::vector<std::string> types;

    for (int i = 0; i < tree.getNumChildren(); ++i)
        types.push_back (tree.getChild (i).getType().toString().toStdString());

    return types;
}
} // namespace tree_description

} // namespace ovftest
