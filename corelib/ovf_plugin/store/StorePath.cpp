/*
 * Turns path texts into steps and follows those steps through a ValueTree. The text is cut at
 * slashes outside quotes, each piece is parsed into a name, an index, a selector or a property,
 * and the steps are kept beside the root they start from. Lookups then take one step at a time
 * from that root, either stopping at the first missing node or creating it. Selector comparison
 * follows juce::var's rules but avoids temporary Strings, because the lookup may run on the audio
 * thread. A separate recursive walk visits the object nodes of a definition tree.
 */
#include "StorePath.h"

#include <algorithm>
#include <limits>

namespace
{
using CharList = std::vector<juce::juce_wchar>;

bool isQuote (juce::juce_wchar c) noexcept
{
    return c == '\'' || c == '"';
}

juce::String makeString (CharList chars)
{
    // The UTF-32 pointer carries no length, so the text must end in a zero. The list is taken by
    // value, which keeps that zero out of the caller's copy.
    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

/** Identifier's own constructor asserts on an empty text; an empty text here
    simply means "none". */
juce::Identifier makeIdentifier (const juce::String& text)
{
    return text.isEmpty() ? juce::Identifier() : juce::Identifier (text);
}

bool isBlank (const CharList& text) noexcept
{
    for (auto c : text)
        if (! juce::CharacterFunctions::isWhitespace (c))
            return false;

    // An empty list counts as blank too, which is how leading, doubled and trailing slashes come
    // to add no step.
    return true;
}

/** "{12}": the decimal digits just before the last character, negative with a
    "-" before them. Absurdly long numbers saturate, which no tree can reach. */
int readIndex (const CharList& text)
{
    if (text.size() < 2)
        return 0;

    // For "{12}" digitsEnd is 3, the place of the closing brace, and digitsStart moves back from 3
    // to 1. With "{}" the two stay equal and the index is 0.
    auto digitsEnd = text.size() - 1;
    auto digitsStart = digitsEnd;

    while (digitsStart > 0 && juce::CharacterFunctions::isDigit (text[digitsStart - 1]))
        --digitsStart;

    constexpr auto largest = (juce::int64) std::numeric_limits<int>::max();
    juce::int64 magnitude = 0;

    // Clamping in each round keeps the magnitude within int before the next multiplication, so the
    // 64-bit product cannot overflow however many digits follow.
    for (auto i = digitsStart; i < digitsEnd; ++i)
        magnitude = std::min (largest, magnitude * 10 + (text[i] - '0'));

    const bool negative = digitsStart < digitsEnd && digitsStart > 0 && text[digitsStart - 1] == '-';
    return (int) (negative ? -magnitude : magnitude);
}

/** Reads the bracket groups from the right end of a step: "[property]" and
    "[attribute=value]", the value optionally in quotes. */
void readBrackets (const CharList& text, StorePathElement& step)
{
    CharList a, b; // collected back to front
    // State 1 expects a closing bracket, 2 the character before it, 3 is inside a quoted value, 4
    // inside unquoted text, 5 between the opening quote and "=", and 6 inside the attribute name.
    int state = 1;

    // For "object[name=gain]" the loop collects "niag" in a, meets "=", collects "eman" in b, and
    // at "[" stores the attribute "name" with the value "gain". The "t" of "object" then ends the
    // parse in state 1.
    for (auto i = text.size(); i > 0; --i)
    {
        const auto c = text[i - 1];

        switch (state)
        {
            case 1:
                if (c != ']')
                    return;
                state = 2;
                break;

            case 2:
                if (isQuote (c))
                {
                    state = 3;
                }
                else if (c == '=')
                {
                    // "[name=]": an empty value, which resolves to nothing. Read
                    // as a property, it would create one called "name=".
                    state = 6;
                }
                else
                {
                    a.push_back (c);
                    state = 4;
                }
                break;

            case 3:
                if (isQuote (c))
                    state = 5;
                else
                    a.push_back (c);
                break;

            case 4:
                if (c == '=')
                {
                    state = 6;
                }
                else if (c == '[')
                {
                    // No "=" was met, so the group names a property. Going back to state 1 lets
                    // another group follow on the left: "object[name=gain][value]" gives both a
                    // selector and a property. Of two property groups the left one wins, as it is
                    // read last.
                    step.property = makeIdentifier (reverseString (makeString (a)));
                    a.clear();
                    state = 1;
                }
                else
                {
                    a.push_back (c);
                }
                break;

            case 5:
                if (c == '=')
                    state = 6;
                break;

            case 6:
                if (c == '[')
                {
                    // Without an attribute name there is no selector, and no value.
                    if (! b.empty())
                    {
                        step.attribute = makeIdentifier (reverseString (makeString (b)));
                        step.value = reverseString (makeString (a));
                    }

                    a.clear();
                    b.clear();
                    state = 1;
                }
                else
                {
                    b.push_back (c);
                }
                break;

            default:
                return;
        }
    }
}

// The text must not be empty, since its first character is read at once; finishStep ensures this
// by dropping blank pieces.
StorePathElement parseStep (const CharList& text)
{
    StorePathElement step;

    if (text.front() == '{')
    {
        step.index = readIndex (text);
        return step;
    }

    const auto whole = makeString (text);

    if (std::find (text.begin(), text.end(), (juce::juce_wchar) '[') != text.end())
    {
        readBrackets (text, step);
        // A step that is only a bracket group, such as "[value]", gets an empty name here, and
        // normalise recognises it by that.
        step.name = makeIdentifier (whole.trim().upToFirstOccurrenceOf ("[", false, false));
        return step;
    }

    step.name = makeIdentifier (whole);
    return step;
}

/** The text of an integer as juce::String (int64) writes it, compared without
    building that String. */
bool textEqualsInteger (const juce::String& text, juce::int64 number) noexcept
{
    // The longest 64-bit number, with its sign, takes 20 characters. The digits are written from
    // the end of the buffer towards its start.
    char digits[24];
    auto* end = digits + sizeof (digits);
    auto* start = end;
    // Negating in unsigned arithmetic also works for the smallest int64, whose positive
    // counterpart does not fit the signed type.
    auto magnitude = number < 0 ? (juce::uint64) 0 - (juce::uint64) number : (juce::uint64) number;

    do
    {
        *--start = (char) ('0' + (int) (magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    if (number < 0)
        *--start = '-';

    auto p = text.getCharPointer();

    // A text that is too short yields its terminating zero, which matches no digit, so the loop
    // leaves before reading past the end. The text "7" equals 7, but "07" does not.
    for (auto* d = start; d != end; ++d)
        if (p.getAndAdvance() != (juce::juce_wchar) *d)
            return false;

    return p.isEmpty();
}

bool trimmedEqualsIgnoreCase (const juce::String& text, const char* word) noexcept
{
    // Blanks on both sides are ignored, so " Yes " matches "yes". A text that ends early fails on
    // its terminating zero.
    auto p = text.getCharPointer().findEndOfWhitespace();

    for (; *word != 0; ++word)
        if (juce::CharacterFunctions::toUpperCase (p.getAndAdvance()) !=
            juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) *word))
            return false;

    return p.findEndOfWhitespace().isEmpty();
}

/** How juce::var reads a text as a bool. */
bool textToBool (const juce::String& text) noexcept
{
    return text.getIntValue() != 0 || trimmedEqualsIgnoreCase (text, "true") ||
           trimmedEqualsIgnoreCase (text, "yes");
}

/** stored == wanted under juce::var's rules, without the temporary Strings that
    var builds when it compares an integer or a bool with a text, so that find
    stays free of allocations. */
bool selectorMatches (const juce::var& stored, const juce::var& wanted) noexcept
{
    if (wanted.isString())
    {
        if (stored.isInt())
            return textEqualsInteger (wanted.toString(), (int) stored);

        if (stored.isInt64())
            return textEqualsInteger (wanted.toString(), (juce::int64) stored);

        if (stored.isBool())
            return textToBool (wanted.toString()) == (bool) stored;
    }

    return stored == wanted;
}

/** The first child of the step's type whose attribute matches the step's value. */
juce::ValueTree findSelectedChild (const juce::ValueTree& parent, const StorePathElement& step)
{
    for (int i = 0; i < parent.getNumChildren(); ++i)
    {
        auto child = parent.getChild (i);

        if (child.getType() == step.name && child.hasProperty (step.attribute) &&
            selectorMatches (child.getProperty (step.attribute), step.value))
            return child;
    }

    return {};
}

bool hasEmptyValue (const StorePathElement& step)
{
    // juce::var treats an empty text as equal to void, so the value of "[name=]" is caught here as
    // well.
    return step.value == juce::var();
}
} // namespace

juce::String reverseString (const juce::String& text)
{
    CharList chars;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        chars.push_back (p.getAndAdvance());

    std::reverse (chars.begin(), chars.end());
    return makeString (std::move (chars));
}

// The steps are kept as parsed; bare bracket steps are merged only by getChildPath.
StorePath::StorePath (const juce::ValueTree& rootTree, const juce::String& text)
    : absolute (rootTree.isValid() && text.startsWithChar ('/')), root (rootTree)
{
    appendSteps (text);
}

void StorePath::appendSteps (const juce::String& text)
{
    CharList current;
    juce::juce_wchar openQuote = 0;

    // Runs at each separating slash and once more after the loop, because the last step has no
    // slash behind it.
    auto finishStep = [this, &current]
    {
        if (! isBlank (current))
            steps.push_back (parseStep (current));

        current.clear();
    };

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (openQuote != 0)
        {
            // Only the kind of quote that opened the text closes it. The quotes stay in the step
            // for readBrackets, so "/current/object[name='a/b']" gives two steps, the second with
            // the value "a/b".
            if (c == openQuote)
                openQuote = 0;
        }
        else if (isQuote (c))
        {
            openQuote = c;
        }
        else if (c == '/')
        {
            finishStep();
            continue;
        }

        current.push_back (c);
    }

    finishStep();
}

void StorePath::normalise()
{
    std::vector<StorePathElement> merged;
    merged.reserve (steps.size());

    for (auto& step : steps)
    {
        // Such a step has neither a name nor an index, so it only adds to the step before it:
        // "/current/object" with "[value]" appended still has two steps, the second now addressing
        // "value". With no step before it, it is dropped.
        if (step.name.isNull() && step.index == -1)
        {
            if (merged.empty())
                continue;

            auto& previous = merged.back();

            if (step.property.isValid())
                previous.property = step.property;

            if (step.attribute.isValid())
            {
                previous.attribute = step.attribute;
                previous.value = step.value;
            }

            continue;
        }

        merged.push_back (step);
    }

    steps = std::move (merged);
}

StorePath StorePath::getChildPath (const juce::String& relativeText) const
{
    // The copy keeps the root and the absolute flag, so a leading slash in the relative text does
    // not start again from the root.
    StorePath child (*this);
    child.appendSteps (relativeText);
    child.normalise();
    return child;
}

juce::ValueTree StorePath::find() const
{
    return absolute ? walk() : juce::ValueTree();
}

juce::ValueTree StorePath::findExisting() const
{
    return walk();
}

juce::ValueTree StorePath::walk() const
{
    auto node = root;

    for (auto& step : steps)
    {
        if (! node.isValid())
            break;

        // A child index out of range and an unknown name both give an invalid node, which ends the
        // walk in the next round. A path without steps gives the root itself.
        if (step.attribute.isNull())
            node = step.index == -1 ? node.getChildWithName (step.name) : node.getChild (step.index);
        else if (hasEmptyValue (step))
            return {};
        else
            node = findSelectedChild (node, step);
    }

    return node;
}

// Nodes created for earlier steps stay in the tree when a later step fails and an invalid tree is
// returned.
juce::ValueTree StorePath::findOrCreate() const
{
    auto node = root;

    for (auto& step : steps)
    {
        if (! node.isValid())
            return {};

        if (step.attribute.isNull())
        {
            if (step.index != -1)
                node = node.getChild (step.index);
            else if (step.name.isNull())
                return {}; // a node without a type cannot be stored
            else
                node = node.getOrCreateChildWithName (step.name, nullptr);

            continue;
        }

        if (hasEmptyValue (step))
            return {};

        auto selected = findSelectedChild (node, step);

        if (! selected.isValid())
        {
            if (step.name.isNull())
                return {};

            selected = juce::ValueTree (step.name);
            // The attribute is set before the node is appended, so listeners see a complete child
            // and the next lookup with this selector finds it.
            selected.setProperty (step.attribute, step.value, nullptr);
            node.appendChild (selected, nullptr);
        }

        node = selected;
    }

    if (! node.isValid())
        return {};

    const auto property = getPropertyName();

    // A value already stored is left alone; only a missing property is added, as void.
    if (property.isValid() && ! node.hasProperty (property))
        node.setProperty (property, juce::var(), nullptr);

    return node;
}

juce::Identifier StorePath::getPropertyName() const
{
    // Only the last step's property counts; one named on an earlier step is ignored.
    return steps.empty() ? juce::Identifier() : steps.back().property;
}

namespace
{
void walkNode (juce::ValueTree node, const juce::String& prefix, const ValueTreeWalkFunction& enter,
               const ValueTreeWalkFunction& leave)
{
    const auto name = node.getProperty ("name").toString();
    // An object "gain" under a top-level object "osc" gets the path "osc/gain"; the empty prefix
    // at the top avoids a leading slash.
    const auto path = prefix.isEmpty() ? name : prefix + "/" + name;

    if (enter)
        enter (path, node);

    // Fetched after enter has run, so children that enter adds are walked as well.
    auto children = node.getChildWithName ("children");

    for (int i = 0; i < children.getNumChildren(); ++i)
        walkNode (children.getChild (i), path, enter, leave);

    if (leave)
        leave (path, node);
}
} // namespace

void walkValueTree (const juce::ValueTree& root, const ValueTreeWalkFunction& enter,
                    const ValueTreeWalkFunction& leave)
{
    // The root itself is not reported, only its children and the objects below them.
    for (int i = 0; i < root.getNumChildren(); ++i)
        walkNode (root.getChild (i), {}, enter, leave);
}
