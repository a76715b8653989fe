#include "StorePath.h"

namespace
{
StorePathElement parseStep (const juce::String& text)
{
    StorePathElement step;
    const int bracket = text.indexOfChar ('[');

    if (bracket < 0)
    {
        step.name = text;
        return step;
    }

    const auto name = text.substring (0, bracket).trim();

    if (name.isNotEmpty())
        step.name = name;

    const auto property = text.fromFirstOccurrenceOf ("[", false, false).upToLastOccurrenceOf ("]", false, false);

    if (property.isNotEmpty())
        step.property = property;

    return step;
}
} // namespace

StorePath::StorePath (const juce::ValueTree& rootTree, const juce::String& text)
    : absolute (rootTree.isValid() && text.startsWithChar ('/')), root (rootTree)
{
    appendSteps (text);
}

void StorePath::appendSteps (const juce::String& text)
{
    for (auto& part : juce::StringArray::fromTokens (text, "/", ""))
    {
        if (part.trim().isEmpty())
            continue;

        auto step = parseStep (part);

        if (step.name.isNull() && step.index < 0)
        {
            if (! steps.empty() && step.property.isValid())
                steps.back().property = step.property;

            continue;
        }

        steps.push_back (step);
    }
}

StorePath StorePath::getChildPath (const juce::String& relativeText) const
{
    StorePath child (*this);
    child.appendSteps (relativeText);
    return child;
}

juce::ValueTree StorePath::find() const
{
    if (! absolute)
        return {};

    auto node = root;

    for (auto& step : steps)
    {
        if (! node.isValid())
            break;

        node = step.index >= 0 ? node.getChild (step.index) : node.getChildWithName (step.name);
    }

    return node;
}

juce::ValueTree StorePath::findOrCreate() const
{
    auto node = root;

    for (auto& step : steps)
    {
        if (! node.isValid())
            return {};

        node = step.index >= 0 ? node.getChild (step.index) : node.getOrCreateChildWithName (step.name, nullptr);
    }

    auto property = getPropertyName();

    if (node.isValid() && property.isValid() && ! node.hasProperty (property))
        node.setProperty (property, juce::var(), nullptr);

    return node;
}

juce::Identifier StorePath::getPropertyName() const
{
    return steps.empty() ? juce::Identifier() : steps.back().property;
}

namespace
{
void walkNode (juce::ValueTree node, const juce::String& prefix, const ValueTreeWalkFunction& enter,
               const ValueTreeWalkFunction& leave)
{
    const auto name = node.getProperty ("name").toString();
    const auto path = prefix.isEmpty() ? name : prefix + "/" + name;

    if (enter)
        enter (path, node);

    auto children = node.getChildWithName ("children");

    for (int i = 0; i < children.getNumChildren(); ++i)
        walkNode (children.getChild (i), path, enter, leave);

    if (leave)
        leave (path, node);
}
} // namespace

void walkValueTree (const juce::ValueTree& root, const ValueTreeWalkFunction& enter, const ValueTreeWalkFunction& leave)
{
    for (int i = 0; i < root.getNumChildren(); ++i)
        walkNode (root.getChild (i), {}, enter, leave);
}
