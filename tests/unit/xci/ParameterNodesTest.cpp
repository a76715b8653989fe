/*
 * Checks how parameter nodes in the store are completed and repaired from their descriptions. Each
 * test spoils the nodes of a freshly declared store, runs one function on its root and looks the
 * nodes up again. Ensuring fills gaps only, while restoring overwrites metadata.
 */
#include <ovf_plugin/interthread/parameters.h>
#include <ovf_plugin/store/StorePath.h>
#include <ovf_plugin/xci/ParameterNodes.h>
#include <ovf_plugin/xci/UiDefinition.h>

#include <gtest/gtest.h>

using namespace ovf;

namespace
{
/** A store whose definition declares the width parameter (0 to 3, default 1). */
struct DeclaredStore
{
    juce::ValueTree root {"store"};

    DeclaredStore()
    {
        // Declaring the parameter also gives the store its node under /current/params, with a
        // value and a metadata child, which the tests then alter.
        UiDefinition knob (root.getOrCreateChildWithName ("definition", nullptr), "WIDTH", "VexamondKnob");
        knob.addParameter (0, "value", "Stereo Width", 0.0f, 3.0f, 1.0f);
    }

    // A ValueTree refers to shared data, so setting a property on the result changes the store
    // itself.
    juce::ValueTree find (const char* path) const { return StorePath (root, path).find(); }
};
} // namespace

TEST (ParameterNodes, EnsuringKeepsAnExistingValueAndMetadata)
{
    DeclaredStore store;
    auto params = store.find ("/current/params/0");
    // Three starting points: a value other than the default of 1, a name other than the declared
    // one, and a maximum that is gone.
    params.getChildWithName ("value").setProperty ("value", 2.5, nullptr);
    params.getChildWithName ("metadata").setProperty ("name", "Stored", nullptr);
    params.getChildWithName ("metadata").removeProperty ("max", nullptr);

    const ParameterRepresentation width (0, "Stereo Width", {}, 0.0f, 3.0f, 1.0f, 1.0f);
    ensureParameterStoreNode (store.root, width);

    EXPECT_EQ (juce::var (2.5), store.find ("/current/params/0/value")["value"]);
    EXPECT_EQ (juce::String ("Stored"), store.find ("/current/params/0/metadata")["name"].toString());
    EXPECT_EQ (juce::var (3.0), store.find ("/current/params/0/metadata")["max"])
        << "only the missing one is written";
}

TEST (ParameterNodes, RestoringReplacesStaleMetadataOfDescribedParametersOnly)
{
    DeclaredStore store;
    auto params = store.find ("/current/params");
    params.getChild (0).getChildWithName ("metadata").setProperty ("max", 2.0, nullptr);
    params.getChild (0).getChildWithName ("value").setProperty ("value", 1.5, nullptr);

    // The definition declares only parameter 0, so nothing describes 7 and its maximum of 9 has to
    // survive.
    juce::ValueTree unknown ("7");
    unknown.getOrCreateChildWithName ("metadata", nullptr).setProperty ("max", 9.0, nullptr);
    params.appendChild (unknown, nullptr);

    restoreParameterMetadata (store.root);

    EXPECT_EQ (juce::var (3.0), store.find ("/current/params/0/metadata")["max"]);
    EXPECT_EQ (juce::var (1.5), store.find ("/current/params/0/value")["value"]) << "values are not metadata";
    EXPECT_EQ (juce::var (9.0), store.find ("/current/params/7/metadata")["max"]);
}
