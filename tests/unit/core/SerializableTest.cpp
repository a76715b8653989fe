/*
 * Tests how objects held as properties of a juce::ValueTree are saved and restored. Saving turns
 * such an object into a child of type serialized_object that records its type, version and
 * property name; restoring looks the type up in a registry and puts the rebuilt object back under
 * that property. The tests cover a full round trip through XML, subtrees that cannot be rebuilt,
 * the removal of typed subtrees, and randomly generated trees. StoredCounter is the small extra
 * type they register through registerCounter before restoring.
 */
#include <ovf_core/utils/AudioSampleFile.h>
#include <ovf_core/utils/Serializable.h>

#include <gtest/gtest.h>

namespace ovf
{
namespace
{

/** A second registered type, to show the registry is not tied to samples. */
class StoredCounter : public juce::ReferenceCountedObject, public Serializable
{
public:
    explicit StoredCounter (int v) : value (v) {}

    // Writes the payload into the subtree and returns the type name and version, which the saved
    // subtree carries as object_type and object_version. The name has to match the one given to
    // registerSerializableType, or the restore finds no factory.
    TypeInfo storeProperties (juce::ValueTree& tree) const override
    {
        tree.setProperty ("value", value, nullptr);
        return {"test_counter", 3};
    }

    int value;
};

// Called by each test that restores a counter, so that each can run alone. When they run in one
// process the same name is registered repeatedly, which has to stay harmless.
void registerCounter()
{
    // A subtree without a "value" property yields a void var, which converts to 0, so this factory
    // returns an object for any tree.
    registerSerializableType ("test_counter",
                              [] (const juce::ValueTree& tree) -> Serializable::ObjectPtr
                              { return new StoredCounter ((int) tree["value"]); });
}

// Builds by hand a subtree in the form a save writes, but without a payload; a test_counter
// rebuilt from it holds 0. An empty propertyName gives a subtree that no property can take back.
juce::ValueTree typedSubtree (const juce::String& type, const juce::String& propertyName)
{
    juce::ValueTree subtree ("serialized_object");
    subtree.setProperty ("object_type", type, nullptr);
    subtree.setProperty ("object_version", 1, nullptr);
    subtree.setProperty ("object_property_name", propertyName, nullptr);
    return subtree;
}

// Counts the tree itself as well as its descendants, so a lone typed subtree gives 1.
int countSerializedNodes (const juce::ValueTree& tree)
{
    int count = tree.hasType ("serialized_object") ? 1 : 0;

    for (int i = 0; i < tree.getNumChildren(); ++i)
        count += countSerializedNodes (tree.getChild (i));

    return count;
}

TEST (Serializable, ObjectsBecomeTypedSubtreesAndComeBack)
{
    registerCounter();

    auto buffer = std::make_unique<juce::AudioBuffer<float>> (1, 3);
    buffer->clear();
    buffer->setSample (0, 1, 0.25f);

    juce::ValueTree state ("current");
    state.setProperty ("gain", 0.5, nullptr);
    juce::ValueTree panel ("panel");
    // The var takes its own reference to the object, so the sample lives on when the temporary
    // pointer from create goes at the end of the statement.
    panel.setProperty ("sample",
                       GarbageCollector::create<AudioSampleFile> (std::move (buffer), 48000.0, "a.wav").get(),
                       nullptr);
    panel.setProperty ("counter", new StoredCounter (42), nullptr);
    panel.appendChild (juce::ValueTree ("child"), nullptr);
    state.appendChild (panel, nullptr);

    const auto saved = Serializable::toValueTree (state);

    // The live state keeps its objects; the copy holds subtrees after its children.
    EXPECT_NE (dynamic_cast<AudioSampleFile*> (panel["sample"].getObject()), nullptr);
    const auto savedPanel = saved.getChildWithName ("panel");
    EXPECT_FALSE (savedPanel.hasProperty ("sample"));
    EXPECT_FALSE (savedPanel.hasProperty ("counter"));
    // One ordinary child plus one subtree for each of the two objects.
    ASSERT_EQ (savedPanel.getNumChildren(), 3);
    EXPECT_TRUE (savedPanel.getChild (0).hasType ("child"));

    // The order of the two subtrees is not taken for granted; each is recognised by the property
    // name it carries.
    for (int i = 1; i < 3; ++i)
    {
        const auto subtree = savedPanel.getChild (i);
        EXPECT_TRUE (subtree.hasType ("serialized_object"));
        const auto property = subtree["object_property_name"].toString();
        EXPECT_EQ (subtree["object_type"].toString(),
                   property == "sample" ? "audiosamplefile" : "test_counter");
        // The counter's 3 comes from storeProperties, which shows that the version is the type's
        // own and not a fixed number.
        EXPECT_EQ ((int) subtree["object_version"], property == "sample" ? 1 : 3);
    }

    // Going through XML turns the properties into text, so the restore has to cope with "42" where
    // the live tree held an integer.
    auto loaded = juce::ValueTree::fromXml (saved.toXmlString());
    ASSERT_TRUE (Serializable::createFromValueTree (loaded));
    // A successful restore leaves no typed subtree behind: each one has become a property of its
    // parent.
    EXPECT_EQ (countSerializedNodes (loaded), 0);

    const auto loadedPanel = loaded.getChildWithName ("panel");
    auto* sample = dynamic_cast<AudioSampleFile*> (loadedPanel["sample"].getObject());
    ASSERT_NE (sample, nullptr);
    ASSERT_NE (sample->getBuffer(), nullptr);
    EXPECT_EQ (sample->getBuffer()->getSample (0, 1), 0.25f);
    auto* counter = dynamic_cast<StoredCounter*> (loadedPanel["counter"].getObject());
    ASSERT_NE (counter, nullptr);
    EXPECT_EQ (counter->value, 42);
    EXPECT_EQ ((double) loaded["gain"], 0.5);
}

// A restore reports failure if a single subtree cannot be rebuilt, yet still rebuilds the others.
// The failed subtree is kept, so its data survives the next save instead of being lost.
TEST (Serializable, AnUnrebuildableSubtreeAnywhereFailsTheRestoreAndStaysAsItWas)
{
    registerCounter();

    struct Case
    {
        const char* name;
        juce::ValueTree tree;
        // How many subtrees the restore turns into objects although it fails as a whole.
        int rebuilt;
    };

    // Gives current > panel > (typed "fine", inner > bad): a good subtree directly in the panel
    // and the bad one a level deeper, so the restore has to go on past either of them.
    auto nested = [] (juce::ValueTree bad)
    {
        juce::ValueTree root ("current");
        juce::ValueTree middle ("panel");
        middle.appendChild (typedSubtree ("test_counter", "fine"), nullptr);
        juce::ValueTree inner ("inner");
        inner.appendChild (bad, nullptr);
        middle.appendChild (inner, nullptr);
        root.appendChild (middle, nullptr);
        return root;
    };

    // The last case has a valid type and name, but a root has no parent that could take the object
    // as a property, so nothing is rebuilt.
    Case cases[] = {
        {"unregistered type two levels down", nested (typedSubtree ("no_such_type", "thing")), 1},
        {"no property name", nested (typedSubtree ("test_counter", "")), 1},
        {"typed subtree at the root", typedSubtree ("test_counter", "thing"), 0},
    };

    // Taken by reference because the check after the loop reads the restored tree out of cases[0].
    for (auto& c : cases)
    {
        const int subtreesBefore = countSerializedNodes (c.tree);
        // The second call meets a tree the first has already worked on and must fail again, as the
        // bad subtree is still there.
        EXPECT_FALSE (Serializable::deserializeValueTree (c.tree)) << c.name;
        EXPECT_FALSE (Serializable::createFromValueTree (c.tree)) << c.name;

        // The rebuilt object takes its subtree's place; the bad subtree stays.
        EXPECT_EQ (countSerializedNodes (c.tree), subtreesBefore - c.rebuilt) << c.name;

        // Saved and restored again and again, each object is written once.
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            // Saving turns the rebuilt object back into a subtree, so the count returns to its
            // start: in the first case 2 before, 1 after the restore, 2 after the save. Were the
            // old subtree kept beside the rebuilt object, the count would grow with each cycle.
            c.tree = juce::ValueTree::fromXml (Serializable::toValueTree (c.tree).toXmlString());
            EXPECT_EQ (countSerializedNodes (c.tree), subtreesBefore) << c.name;
            Serializable::deserializeValueTree (c.tree);
        }
    }

    // The rebuildable sibling of the bad subtree is rebuilt all the same.
    EXPECT_NE (dynamic_cast<StoredCounter*> (cases[0].tree.getChild (0)["fine"].getObject()), nullptr);
}

// Nodes are removed by their node type alone, with no need for a registered object_type. The two
// typed neighbours "b" and "c" catch a loop that skips the next child once a removal has shifted
// the indices.
TEST (Serializable, RemoveSerializedNodesStripsEveryTypedSubtree)
{
    juce::ValueTree root ("current");
    root.appendChild (typedSubtree ("anything", "a"), nullptr);
    juce::ValueTree child ("child");
    child.appendChild (typedSubtree ("anything", "b"), nullptr);
    child.appendChild (typedSubtree ("anything", "c"), nullptr);
    child.appendChild (juce::ValueTree ("keep"), nullptr);
    root.appendChild (child, nullptr);

    Serializable::removeSerializedNodes (root);
    EXPECT_EQ (countSerializedNodes (root), 0);
    ASSERT_EQ (root.getNumChildren(), 1);
    EXPECT_EQ (root.getChild (0).getNumChildren(), 1);
}

/** Whether deserializeValueTree should succeed on tree: every typed subtree has
    a parent, a property name and a registered type. */
bool isRebuildable (const juce::ValueTree& tree)
{
    // Works out the expected result without calling the restore. The payload is left out on
    // purpose: damaged sample data or a missing value must not make the restore fail.
    if (tree.hasType ("serialized_object") &&
        (! tree.getParent().isValid() || tree["object_property_name"].toString().isEmpty() ||
         ! Serializable::isTypeRegistered (tree["object_type"].toString())))
        return false;

    for (int i = 0; i < tree.getNumChildren(); ++i)
        if (! isRebuildable (tree.getChild (i)))
            return false;

    return true;
}

// Builds random trees from a seed, so a failing seed printed by the test gives the same tree
// again. Property names and types are mostly plausible, so that many trees get past the first
// checks and reach the code that reads the payload.
class RandomTreeMaker
{
public:
    // Encodes one real sample of two channels and 32 frames and keeps its decoded bytes, which
    // randomSampleData then damages.
    explicit RandomTreeMaker (juce::int64 seed) : random (seed)
    {
        auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, 32);
        buffer->clear();
        AudioSampleFile::Ptr sample =
            GarbageCollector::create<AudioSampleFile> (std::move (buffer), 48000.0, "s.wav");
        validWav.fromBase64Encoding (sample->encodeSampleData());
    }

    juce::ValueTree make (int depth)
    {
        // The typed node is listed twice, so two draws in five give one.
        static const char* const types[] = {"current", "panel", "serialized_object", "serialized_object",
                                            "x"};
        juce::ValueTree node (types[random.nextInt (5)]);

        // One in four of the other nodes gets the same properties, which must not make the restore
        // take it for a stored object.
        if (node.hasType ("serialized_object") || random.nextInt (4) == 0)
        {
            static const char* const objectTypes[] = {"audiosamplefile", "audiosamplefile", "test_counter",
                                                      "unknown", ""};
            setMaybe (node, "object_type", objectTypes[random.nextInt (5)]);
            setMaybe (node, "object_property_name",
                      random.nextInt (6) == 0 ? "" : "p" + juce::String (random.nextInt (3)));
            setMaybe (node, "object_version", random.nextInt (3));
            setMaybe (node, "sample_filename", "f" + juce::String (random.nextInt (10)));
            setMaybe (node, "sample_rate", randomValue());
            setMaybe (node, "sample_data", randomSampleData());
            setMaybe (node, "value", randomValue());
        }

        // At depth 0 nextInt (1) can only give 0, which ends the recursion; above that a node has
        // up to three children.
        for (int i = random.nextInt (depth > 0 ? 4 : 1); --i >= 0;)
            node.appendChild (make (depth - 1), nullptr);

        return node;
    }

private:
    // Leaves the property out one time in five, so that missing properties are tried as well as
    // bad ones.
    void setMaybe (juce::ValueTree& node, const char* name, const juce::var& value)
    {
        if (random.nextInt (5) != 0)
            node.setProperty (name, value, nullptr);
    }

    juce::var randomValue()
    {
        switch (random.nextInt (5))
        {
            case 0:
                // Mostly plausible sample rates, with a few that are negative: the range runs from
                // -1000 to just under 999000.
                return random.nextDouble() * 1.0e6 - 1.0e3;
            case 1:
                return random.nextInt();
            case 2:
                return "text";
            case 3:
                return std::numeric_limits<double>::quiet_NaN();
            default:
                return {};
        }
    }

    juce::String randomSampleData()
    {
        // Works on a copy, since later nodes need the intact bytes again.
        juce::MemoryBlock block (validWav);

        switch (random.nextInt (4))
        {
            case 0: // a damaged copy of a real sample
                for (int i = random.nextInt (8) + 1; --i >= 0;)
                    static_cast<char*> (block.getData())[random.nextInt ((int) block.getSize())] =
                        (char) random.nextInt (256);
                break;
            case 1: // a truncated one
                // The new size is below the old one and may be 0, which the return statement turns
                // into an empty string.
                block.setSize ((size_t) random.nextInt ((int) block.getSize()));
                break;
            case 2: // text that only looks like base-64
                return juce::String (random.nextInt (100000)) + "." +
                       juce::String::repeatedString ("Ab+.", random.nextInt (20));
            default:
                break;
        }

        return block.getSize() > 0 ? block.toBase64Encoding() : juce::String();
    }

    juce::Random random;
    juce::MemoryBlock validWav;
};

TEST (SerializableFuzz, RestoringArbitraryTreesNeverCrashesAndFailsExactlyWhenItShould)
{
    registerCounter();

    for (int seed = 1; seed <= 1500; ++seed)
    {
        RandomTreeMaker maker (seed);
        auto tree = juce::ValueTree::fromXml (maker.make (4).toXmlString()); // as stored, all text

        // Has to be worked out before the restore, which replaces the typed subtrees it rebuilds.
        const bool expected = isRebuildable (tree);
        ASSERT_EQ (Serializable::createFromValueTree (tree), expected) << "seed " << seed;

        // A failed restore keeps its bad subtrees, so the checks below hold only for trees that
        // succeed.
        if (! expected)
            continue;

        ASSERT_EQ (countSerializedNodes (tree), 0) << "seed " << seed;

        // Every object a restore rebuilds saves into a form that restores again.
        auto saved = juce::ValueTree::fromXml (Serializable::toValueTree (tree).toXmlString());
        ASSERT_TRUE (Serializable::createFromValueTree (saved)) << "seed " << seed;
    }
}

} // namespace
} // namespace ovf
