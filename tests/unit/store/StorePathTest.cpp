/*
 * Pins down how path texts are split into steps, how a child path joins its base, and how a path
 * is then looked up or created in a juce::ValueTree. Parsing is checked through a printed form of
 * the steps, so the expectations are plain text. Lookup and creation run against one sample tree
 * whose nodes carry a tag, which tells apart nodes of the same type. Further tests cover the
 * comparison rules of selectors, the lookup's freedom from allocations and the order in which a
 * tree is walked.
 */
#include <support/RealtimeGuard.h>

#include <ovf_plugin/store/StorePath.h>

#include <gtest/gtest.h>

using ovftest::RealtimeGuard;

namespace
{
/** One line per path: "<name>" then "#index", "(attribute=value)" and
    "[property]" where present, steps separated by blanks. The name is in angle
    brackets so that blanks in it show. */
std::string describe (const StorePath& path)
{
    juce::StringArray parts;

    for (auto& step : path.getSteps())
    {
        auto text = "<" + step.name.toString() + ">";

        // An index of -1 stands for none, which is why "/{-1}" prints like a step without an
        // index, while "/{-4}" keeps its number.
        if (step.index != -1)
            text << "#" << step.index;

        // A value without an attribute has no meaning in a step. It is printed as a marker that no
        // expected text contains, so a parser that leaves one behind fails the test.
        if (step.attribute.isValid())
            text << "(" << step.attribute.toString() << "=" << step.value.toString() << ")";
        else if (! step.value.isVoid())
            text << "!value";

        if (step.property.isValid())
            text << "[" << step.property.toString() << "]";

        parts.add (text);
    }

    return parts.joinIntoString (" ").toStdString();
}

// One line of a parsing table: the text, whether the path must be absolute, and the steps in the
// form describe prints. The child path test reuses it with two texts in one string.
struct ParseCase
{
    const char* text;
    bool absolute;
    const char* steps;
};

// The tag has no part in the path syntax; it only lets a test name the node it expects.
juce::ValueTree makeNode (const char* type, const char* tag)
{
    juce::ValueTree node (type);
    node.setProperty ("tag", tag, nullptr);
    return node;
}

/** store
      current                      tag current
        other   fx=3               tag other
          input_routing enabled=1  tag routing
        objects                    tag objects
          object name=gain         tag gain
          object name=a/b          tag slash
          object name=pan          tag pan
          object (no name)         tag nameless
          object name=''           tag emptyname */
juce::ValueTree makeStore()
{
    juce::ValueTree store ("store");
    auto current = makeNode ("current", "current");
    auto other = makeNode ("other", "other");
    other.setProperty ("fx", 3, nullptr);
    auto routing = makeNode ("input_routing", "routing");
    routing.setProperty ("enabled", true, nullptr);
    other.appendChild (routing, nullptr);
    current.appendChild (other, nullptr);

    // The order of appending fixes the indices that the lookup cases use: gain 0, slash 1, pan 2,
    // nameless 3 and emptyname 4.
    auto objects = makeNode ("objects", "objects");

    for (auto [name, tag] :
         {std::pair<const char*, const char*> {"gain", "gain"}, {"a/b", "slash"}, {"pan", "pan"}})
    {
        auto object = makeNode ("object", tag);
        object.setProperty ("name", name, nullptr);
        objects.appendChild (object, nullptr);
    }

    // One object lacks the name and the next holds an empty one, so that selectors with an empty
    // value meet both situations.
    objects.appendChild (makeNode ("object", "nameless"), nullptr);
    auto emptyName = makeNode ("object", "emptyname");
    emptyName.setProperty ("name", "", nullptr);
    objects.appendChild (emptyName, nullptr);

    current.appendChild (objects, nullptr);
    store.appendChild (current, nullptr);
    return store;
}

std::string tagOf (const juce::ValueTree& node)
{
    return node.isValid() ? node.getProperty ("tag").toString().toStdString() : "invalid";
}
} // namespace

TEST (StorePathParse, ReadsEveryKindOfStep)
{
    // Blanks count nearly everywhere. A quoted value loses its quotes only if the closing one
    // stands directly before the bracket; in "[name='gain'  ]" the quotes and blanks become part
    // of the value. A blank after the closing bracket makes the parser drop the whole bracket, so
    // "/input_routing[enabled] " names just the node. Within quotes, slashes and brackets are
    // ordinary characters. Steps that are empty or consist of blanks disappear, yet "/ current"
    // keeps its leading blank in the name.
    const ParseCase cases[] = {
        {"/current/other/input_routing[channel_l_on]", true,
         "<current> <other> <input_routing>[channel_l_on]"},
        {"current/other", false, "<current> <other>"},
        {"/current//other/", true, "<current> <other>"},
        {"///", true, ""},
        {"", false, ""},
        {"/ /current/ \t /", true, "<current>"},
        {"/ current", true, "< current>"},
        // index steps: the digits before the last character, whatever it is
        {"/{3}", true, "<>#3"},
        {"/{12}", true, "<>#12"},
        {"/{-1}", true, "<>"},
        {"/{-4}", true, "<>#-4"},
        {"/{}", true, "<>#0"},
        {"/{ab}", true, "<>#0"},
        {"/{", true, "<>#0"},
        {"/{7", true, "<>#0"},
        {"/{1-2}", true, "<>#-2"},
        {"/{4)", true, "<>#4"},
        {"/{99999999999999999999}", true, "<>#2147483647"},
        {"/{3}[value]", true, "<>#0"}, // the last character is dropped, "e" is no digit
        // selectors, bare and quoted, and properties
        {"/object[name=gain]", true, "<object>(name=gain)"},
        {"/object[name='gain']", true, "<object>(name=gain)"},
        {"/object[name=\"gain\"]", true, "<object>(name=gain)"},
        {"/object[name= gain]", true, "<object>(name= gain)"},
        {"/object[name='gain'  ]", true, "<object>(name='gain'  )"},
        {"/object[name='a/b']/x", true, "<object>(name=a/b) <x>"},
        {"/object[name=\"a/b\"]", true, "<object>(name=a/b)"},
        {"/object[name='a]b[c=d']", true, "<object>(name=a]b[c=d)"},
        {"/object[name=''] ", true, "<object>"},
        {"/object[name='']", true, "<object>(name=)"},
        {"/object[name=]", true, "<object>(name=)"},
        {"/object[name  'x' = 'gain']", true, "<object>(name  'x' =gain)"},
        {"/object['x'=gain]", true, "<object>('x'=gain)"},
        {"/object[=gain]", true, "<object>"},
        {"/[value]", true, "<>[value]"},
        {"/[name=gain]", true, "<>(name=gain)"},
        {"/input_routing [enabled]", true, "<input_routing >[enabled]"},
        {"/ input_routing[enabled]", true, "<input_routing>[enabled]"},
        {"/input_routing[enabled] ", true, "<input_routing>"},
        {"/a['x']", true, "<a>"},
        {"/a[b", true, "<a>"},
        {"/a[]", true, "<a>"},
        {"/x]", true, "<x]>"},
        {"/object[name=gain][value]", true, "<object>(name=gain)[value]"},
        {"/grün[größe]/ö[näme='wört']", true, "<grün>[größe] <ö>(näme=wört)"},
    };

    // The tree can stay empty because parsing never consults it; a valid root is needed only for
    // the path to count as absolute.
    const juce::ValueTree root ("store");

    for (auto& c : cases)
    {
        // Some texts hold characters outside ASCII, and juce::String has to be told that the bytes
        // are UTF-8.
        const StorePath path (root, juce::CharPointer_UTF8 (c.text));
        EXPECT_EQ (describe (path), c.steps) << c.text;
        EXPECT_EQ (path.isAbsolute(), c.absolute) << c.text;
    }
}

TEST (StorePathParse, OnlyAValidRootMakesAnAbsolutePath)
{
    // The leading slash alone is not enough. Without a valid root there is nothing to search or to
    // create in, and a path derived from this one inherits the state.
    const StorePath onInvalidRoot (juce::ValueTree(), "/current");
    EXPECT_FALSE (onInvalidRoot.isAbsolute());
    EXPECT_FALSE (onInvalidRoot.find().isValid());
    EXPECT_FALSE (onInvalidRoot.findOrCreate().isValid());
    EXPECT_FALSE (onInvalidRoot.getChildPath ("other").isAbsolute());
}

TEST (StorePathParse, ThePropertyIsTheLastStepsProperty)
{
    const juce::ValueTree root ("store");
    EXPECT_EQ (StorePath (root, "/a[x]/b[y]").getPropertyName(), juce::Identifier ("y"));
    // A property on an earlier step does not stand in for a missing one on the last step.
    EXPECT_TRUE (StorePath (root, "/a[x]/b").getPropertyName().isNull());
    EXPECT_TRUE (StorePath (root, "/").getPropertyName().isNull());
}

TEST (StorePathParse, ReverseStringReversesCharactersNotBytes)
{
    EXPECT_EQ (reverseString ("abc"), "cba");
    // The two characters outside ASCII take several bytes each in UTF-8, so reversing bytes would
    // break them apart.
    EXPECT_EQ (reverseString (juce::CharPointer_UTF8 ("grün€")),
               juce::String (juce::CharPointer_UTF8 ("€nürg")));
    EXPECT_EQ (reverseString ({}), juce::String());
}

TEST (StorePathChildPath, AppendsAndMergesBareSteps)
{
    const juce::ValueTree root ("store");

    // A step with neither name nor index is folded into the step before it. What it brings
    // replaces the same kind of entry and leaves the other alone: "[b]" onto "other[a]" gives
    // "other[b]", while "[name=x]" onto "other[a]" keeps the property a beside the new selector.
    // With no step before it, as in "/|[x]", it is dropped. An index of -1 counts as none, so
    // "{-1}" vanishes in the same way. The relative part's leading slash makes no difference, and
    // the base alone decides whether the result is absolute.
    const ParseCase cases[] = {
        // text: base and relative separated by '|'
        {"/current/|/other/input_routing[enabled]", true, "<current> <other> <input_routing>[enabled]"},
        {"/current/|other[fx]", true, "<current> <other>[fx]"},
        {"/current/other|[enabled]", true, "<current> <other>[enabled]"},
        {"/current/other|/[enabled]", true, "<current> <other>[enabled]"},
        {"/current/other[a]|[b]", true, "<current> <other>[b]"},
        {"/current/objects/object|[name=gain]", true, "<current> <objects> <object>(name=gain)"},
        {"/current/object[name=a]|[name=b]", true, "<current> <object>(name=b)"},
        {"/current/other[a]|[name=x]", true, "<current> <other>(name=x)[a]"},
        {"/current/params/{2}|[value]", true, "<current> <params> <>#2[value]"},
        {"/current/[x]|", true, "<current>[x]"},
        {"/|[x]", true, ""},
        {"/|[x]/a", true, "<a>"},
        {"/current|{-1}/a", true, "<current> <a>"},
        {"current|/other", false, "<current> <other>"},
    };

    for (auto& c : cases)
    {
        const auto text = juce::String (c.text);
        // The arguments after the separator exclude it from the result and ask for a
        // case-sensitive search, so neither half contains the bar.
        const StorePath base (root, text.upToFirstOccurrenceOf ("|", false, false));
        const auto child = base.getChildPath (text.fromFirstOccurrenceOf ("|", false, false));
        EXPECT_EQ (describe (child), c.steps) << c.text;
        EXPECT_EQ (child.isAbsolute(), c.absolute) << c.text;
        EXPECT_EQ (child.getRoot(), root);
    }

    // The parameter paths are built in pieces and must name the same place.
    const auto pieces =
        StorePath (root, "/current/params/").getChildPath ("0").getChildPath ("/value[value]");
    EXPECT_EQ (describe (pieces), describe (StorePath (root, "/current/params/0/value[value]")));
}

TEST (StorePathFind, ResolvesAgainstTheTreeWithoutChangingIt)
{
    struct FindCase
    {
        const char* text;
        const char* tag;
    };

    // Index steps count children of any type: "/{0}/{0}/{0}" passes current and other to reach
    // input_routing, and "/current/{1}/{2}" goes through objects to pan. A selector must match the
    // whole value with its case, and the node type must match too. An empty value matches nothing,
    // even though one object has an empty name. A step that has just a property names no node, so
    // "/current/[fx]" finds none.
    const FindCase cases[] = {
        {"/current", "current"},
        {"/current/other[fx]", "other"},
        {"/current/other/input_routing[enabled]", "routing"},
        {"/current/other/missing", "invalid"},
        {"/current/missing/input_routing", "invalid"},
        {"current/other", "invalid"}, // not absolute
        {"/{0}/{0}/{0}", "routing"},
        {"/current/{1}/{2}", "pan"},
        {"/current/{2}", "invalid"},
        {"/current/{-3}", "invalid"},
        {"/current/objects/object[name=gain]", "gain"},
        {"/current/objects/object[name='pan']", "pan"},
        {"/current/objects/object[name=\"a/b\"]", "slash"},
        {"/current/objects/object[name=a]", "invalid"},
        {"/current/objects/object[name=Gain]", "invalid"},
        {"/current/objects/object[name='']", "invalid"},
        {"/current/objects/object[name=]", "invalid"},
        {"/current/objects/object[tag=nameless]", "nameless"},
        {"/current/objects/other[name=gain]", "invalid"},
        {"/current/objects/object[name=gain]/x", "invalid"},
        {"/current/[fx]", "invalid"},
    };

    const auto store = makeStore();
    const auto before = store.createCopy();

    for (auto& c : cases)
        EXPECT_EQ (tagOf (StorePath (store, c.text).find()), c.tag) << c.text;

    // One comparison after the loop covers the whole table, as each case searches the same store.
    EXPECT_TRUE (store.isEquivalentTo (before));
}

TEST (StorePathFind, SelectorsCompareLikeJuceVar)
{
    // The stored property's type decides how the text compares: find must
    // agree with juce::var's own comparison in every pairing.
    const juce::var stored[] = {3, -7, 0, (juce::int64) 1 << 40, 2.5, 3.0, true, false, "gain", "3", " yes "};
    // The texts are near misses on purpose: leading zeros, blanks, signs, other cases and other
    // spellings of the same number or boolean. The long number is 1 shifted left by 40, which does
    // not fit into 32 bits.
    const char* texts[] = {"3",    "03",   "3.0", "-7",    "0",    "2.5",  "true",          "TRUE",
                           " yes", "yes ", "1",   "gain",  "Gain", "x",    "1099511627776", "-0",
                           " 3",   "0x3",  "no",  " yes ", "2.50", "false"};

    for (auto& value : stored)
    {
        // The tree holds a single item, so whether find succeeds depends on nothing but the
        // comparison.
        juce::ValueTree root ("root");
        juce::ValueTree item ("item");
        item.setProperty ("p", value, nullptr);
        root.appendChild (item, nullptr);

        for (auto* text : texts)
        {
            const StorePath path (root, "/item[p='" + juce::String (text) + "']");
            // The expected result is computed by juce::var at run time and not listed, so the test
            // demands agreement and does not fix the rules themselves.
            EXPECT_EQ (path.find().isValid(), value == juce::var (juce::String (text)))
                << value.toString() << " vs '" << text << "'";
        }
    }
}

TEST (StorePathFind, NeverAllocates)
{
    if (! RealtimeGuard::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    const auto store = makeStore();
    // Adds an integer and a boolean, so that selectors are also compared with values that are not
    // text, where a conversion to a string would allocate.
    store.getChildWithName ("current").getChildWithName ("other").setProperty ("n", 42, nullptr);
    store.getChildWithName ("current").getChildWithName ("other").setProperty ("b", true, nullptr);

    // Built ahead of the counter because parsing creates strings and arrays; only the lookups are
    // to be measured.
    const StorePath paths[] = {
        StorePath (store, "/current/other/input_routing[enabled]"),
        StorePath (store, "/current/objects/object[name='pan']"),
        StorePath (store, "/current/objects/object[name=nothing]"),
        StorePath (store, "/current/other[n=42]"),
        StorePath (store, "/current/other[n=41]"),
        StorePath (store, "/current/other[b=' true ']"),
        StorePath (store, "/current/other[b=' yes']"),
        StorePath (store, "/current/objects/{9}"),
        StorePath (store, "/current/objects/object[name='']"),
    };

    RealtimeGuard counter;
    int found = 0;

    // Counted without a test macro in the loop, since the macros' own work could allocate and
    // spoil the result.
    for (auto& path : paths)
        found += path.find().isValid() ? 1 : 0;

    EXPECT_EQ (counter.getAllocations(), 0);
    // The hits are input_routing, pan, n=42 and the two texts for the boolean, which is true and
    // accepts both " true " and " yes". The other four cases miss, so failed lookups are covered
    // as well.
    EXPECT_EQ (found, 5);
}

TEST (StorePathFindOrCreate, CreatesTheMissingNodesAndAVoidPropertyOnce)
{
    juce::ValueTree store ("store");
    const StorePath path (store, "/current/other/input_routing[enabled]");

    const auto node = path.findOrCreate();

    ASSERT_TRUE (node.isValid());
    EXPECT_EQ (node.getType(), juce::Identifier ("input_routing"));
    EXPECT_EQ (node.getParent().getType(), juce::Identifier ("other"));
    // Three parents up from input_routing come other, current and the store itself, which shows
    // that the missing nodes in between were created in the right order.
    EXPECT_EQ (node.getParent().getParent().getParent(), store);
    EXPECT_TRUE (node.hasProperty ("enabled"));
    // Only the place is created. A reader can tell that no value has been set, since the property
    // is there but void.
    EXPECT_TRUE (node["enabled"].isVoid());

    // A second call finds everything in place and sends no change at all.
    struct Counter : juce::ValueTree::Listener
    {
        // Listens for the two kinds of event that creating something would cause: a new property
        // and a new child.
        int events = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++events; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++events; }
    } counter;

    store.addListener (&counter);
    const auto before = store.createCopy();
    EXPECT_EQ (path.findOrCreate(), node);
    EXPECT_EQ (counter.events, 0);
    EXPECT_TRUE (store.isEquivalentTo (before));
    // The counter is declared after the store and is destroyed first, so it must be taken off the
    // listener list while it still exists.
    store.removeListener (&counter);
}

TEST (StorePathFindOrCreate, CreatesWhatCanBeCreatedAndNothingElse)
{
    // Validity and change are listed separately, because a path may succeed without a change when
    // its target is already there, and a failing path must leave nothing behind.
    struct CreateCase
    {
        const char* text;
        bool valid;
        bool changesTree;
    };

    // An index can pick an existing child but cannot create one, so "/current/{5}" fails, while
    // "/current/{0}/new" goes through other and adds a node below it. A selector with an empty
    // value can neither match nor create, which also stops the steps after it:
    // "object[name='']/x[y]" adds no x.
    const CreateCase cases[] = {
        {"current/other[fx]", true, false}, // not absolute: still walks from the root
        {"/current/other[fy]", true, true},
        {"/current/{5}", false, false},
        {"/current/{5}/x[y]", false, false},
        {"/current/{-1}", false, false},
        {"/current/{0}/new", true, true},
        {"/current/objects/object[name=gain]", true, false},
        {"/current/objects/object[name=fresh]", true, true},
        {"/current/objects/object[name='']/x[y]", false, false},
        {"/current/objects/object[name=]/x[y]", false, false},
        {"/current/objects/object[name=\"\"]", false, false},
        // a node needs a type: a bare step that did not merge names none
        {"/current/[x]", false, false},
        {"/current/[name=x]", false, false},
    };

    for (auto& c : cases)
    {
        // Each case gets its own store, so a node created by one cannot turn a later creation into
        // a mere lookup.
        const auto store = makeStore();
        const auto before = store.createCopy();
        const auto result = StorePath (store, c.text).findOrCreate();

        EXPECT_EQ (result.isValid(), c.valid) << c.text;
        EXPECT_EQ (! store.isEquivalentTo (before), c.changesTree) << c.text;

        if (result.isValid())
        {
            EXPECT_TRUE (result.isAChildOf (store)) << c.text;
        }
    }
}

TEST (StorePathFindOrCreate, ASelectorCreatesANodeHoldingTheValue)
{
    const auto store = makeStore();
    const auto objects = store.getChildWithName ("current").getChildWithName ("objects");
    const int before = objects.getNumChildren();

    // The slash belongs to the quoted value and does not start a new step; otherwise two nodes
    // would be created.
    const auto made = StorePath (store, "/current/objects/object[name='x/y'][level]").findOrCreate();

    ASSERT_EQ (objects.getNumChildren(), before + 1);
    // The number of children before the call is the index of the new one, so it must have been
    // appended after the existing objects.
    EXPECT_EQ (objects.getChild (before), made);
    EXPECT_EQ (made.getType(), juce::Identifier ("object"));
    EXPECT_EQ (made["name"], juce::var ("x/y"));
    EXPECT_TRUE (made.hasProperty ("level"));
    // The created node has to satisfy the selector that created it, or each further call would add
    // another one.
    EXPECT_EQ (StorePath (store, "/current/objects/object[name='x/y']").find(), made);
}

TEST (StorePathWalk, VisitsObjectsDepthFirstWithTheirPaths)
{
    auto makeObject = [] (const char* name)
    {
        juce::ValueTree object ("object");

        // A null name leaves the property out, which gives the walk an object without a name.
        if (name != nullptr)
            object.setProperty ("name", name, nullptr);

        return object;
    };

    // The definition holds two objects: a, and one without a name. Below a, the children node
    // contains b and c, and c has a children node of its own with d. The extra node of type other
    // stands before the children of a, so the walk has to look past it.
    juce::ValueTree root ("definition");
    auto a = makeObject ("a");
    auto children = juce::ValueTree ("children");
    children.appendChild (makeObject ("b"), nullptr);
    auto c = makeObject ("c");
    juce::ValueTree grandChildren ("children");
    grandChildren.appendChild (makeObject ("d"), nullptr);
    c.appendChild (grandChildren, nullptr);
    children.appendChild (c, nullptr);
    a.appendChild (juce::ValueTree ("other"), nullptr);
    a.appendChild (children, nullptr);
    root.appendChild (a, nullptr);
    root.appendChild (makeObject (nullptr), nullptr);

    juce::StringArray visits;
    // The first function is called on reaching an object and the second after everything below it
    // has been visited, recorded here as plus and minus.
    walkValueTree (
        root, [&] (const juce::String& path, juce::ValueTree&) { visits.add ("+" + path); },
        [&] (const juce::String& path, juce::ValueTree&) { visits.add ("-" + path); });

    // Object b is finished before c begins, and d lies between the two visits of c. The children
    // nodes get no visit and add nothing to the path, so d is "a/c/d". The object without a name
    // is still visited, with an empty path, which leaves the bare plus and minus at the end.
    EXPECT_EQ (visits.joinIntoString (" "), "+a +a/b -a/b +a/c +a/c/d -a/c/d -a/c -a + -");
}
