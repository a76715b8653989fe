/*
 * Runs random path texts against small random trees and checks rules that must hold whatever the
 * text turns out to be. Each round tries a parsed path and then a child path derived from it on
 * the same tree, first looking the node up and then creating it. Expected results come from
 * comparing the operations with each other and the tree with earlier copies of itself. Counters
 * make sure that enough paths led somewhere.
 */
#include <ovf_plugin/store/StorePath.h>

#include <gtest/gtest.h>

namespace
{
// The slash appears twice to be drawn twice as often, and the ready-made selectors and index steps
// make well-formed paths more likely than single characters would.
const char* const pieces[] = {"/",  "/",    "[", "]",       "{",        "}",   "=",        "'",
                              "\"", " ",    "-", "0",       "1",        "7",   "a",        "b",
                              "c",  "name", "p", "current", "\xc3\xbc", "[p]", "[name=a]", "{0}"};

// The length counts pieces, from 0 to 15, so the text may be empty or much longer in characters.
juce::String randomText (juce::Random& random)
{
    juce::String text;
    const int length = random.nextInt (16);

    for (int i = 0; i < length; ++i)
        text += juce::String (juce::CharPointer_UTF8 (pieces[random.nextInt ((int) std::size (pieces))]));

    return text;
}

// Mixes integers, letters, booleans, fractions and digits stored as text, because a selector's
// text is compared with whatever type the property holds.
juce::var randomValue (juce::Random& random)
{
    switch (random.nextInt (5))
    {
        case 0:
            return random.nextInt (3);
        case 1:
            return juce::String::charToString ((juce::juce_wchar) ('a' + random.nextInt (3)));
        case 2:
            return random.nextBool();
        case 3:
            return random.nextInt (3) + 0.5;
        default:
            return juce::String (random.nextInt (3));
    }
}

// Nodes are added at depths 0, 1 and 2, with up to three children each, so the recursion ends
// three levels below the root.
void grow (juce::ValueTree node, juce::Random& random, int depth)
{
    const char* types[] = {"a", "b", "c", "current"};
    const int numChildren = depth > 2 ? 0 : random.nextInt (4);

    for (int i = 0; i < numChildren; ++i)
    {
        juce::ValueTree child (types[random.nextInt (4)]);

        if (random.nextBool())
            child.setProperty ("name", randomValue (random), nullptr);

        if (random.nextBool())
            child.setProperty ("p", randomValue (random), nullptr);

        grow (child, random, depth + 1);
        node.appendChild (child, nullptr);
    }
}

bool isAtOrBelow (const juce::ValueTree& node, const juce::ValueTree& root)
{
    return node == root || node.isAChildOf (root);
}
} // namespace

// Random texts against random trees: nothing may crash, find must leave the
// tree alone, and find-or-create must agree with find and settle after one call.
TEST (StorePathFuzz, RandomPathsOnRandomTrees)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    juce::Random random (20240611);
    int resolved = 0, created = 0;
    constexpr int rounds = 20000;

    for (int round = 0; round < rounds; ++round)
    {
        juce::ValueTree root ("store");
        grow (root, random, 0);
        const auto text = (random.nextBool() ? "/" : "") + randomText (random);
        const StorePath path (root, text);
        const auto child = path.getChildPath (randomText (random));

        // Index -1 means that a step has no index. Only the child path is held to this rule: a
        // path parsed directly may keep a bare step, as "/[value]" does, while getChildPath merges
        // or drops it.
        for (auto& step : child.getSteps())
            ASSERT_FALSE (step.name.isNull() && step.index == -1) << text;

        for (auto& candidate : {path, child})
        {
            // Taken anew for each candidate, since creating the first path may already have
            // changed the tree for the second.
            const auto before = root.createCopy();
            const auto found = candidate.find();
            ASSERT_TRUE (root.isEquivalentTo (before)) << text;
            // Paths that end at the root are left out, because they resolve without matching a
            // step.
            resolved += found.isValid() && found != root ? 1 : 0;

            if (found.isValid())
            {
                ASSERT_TRUE (isAtOrBelow (found, root)) << text;
            }

            const auto made = candidate.findOrCreate();

            if (found.isValid())
            {
                ASSERT_EQ (made, found) << text;
            }

            if (! made.isValid())
                continue;

            ASSERT_TRUE (isAtOrBelow (made, root)) << text;
            created += found.isValid() ? 0 : 1;

            ASSERT_EQ (candidate.findExisting(), made) << text;

            const auto settled = root.createCopy();
            ASSERT_EQ (candidate.findOrCreate(), made) << text;
            ASSERT_TRUE (root.isEquivalentTo (settled)) << text;

            // Find gives nothing for a path that is not absolute, although findOrCreate still
            // walks from the root, so the two can be compared only here.
            if (candidate.isAbsolute())
            {
                ASSERT_EQ (candidate.find(), made) << text;
            }
        }
    }

    // The texts must reach real nodes often enough for the checks above to mean something.
    EXPECT_GT (resolved, rounds / 20);
    // With 20000 rounds, each counter has to exceed 1000.
    EXPECT_GT (created, rounds / 20);
}
