/*
 * Keeps the parameter values in step between the store, the host and the engine. A store change
 * arrives through the watcher, is limited and normalised, and goes to the host; in the other
 * direction the timer writes hostSetValues into the store with forwarding off, so that those
 * writes are not sent back. The smoothing records point at the live values held here.
 * ParameterRepresentation supplies the range, the skew and the text conversion that these paths
 * share.
 */
#include "parameters.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../store/PluginStore.h"

#include <cmath>
#include <limits>

// The host sees the parameters through JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

ParameterRepresentation::ParameterRepresentation (int indexToUse, const juce::String& nameToUse,
                                                  const juce::String& labelToUse, float minimumValue,
                                                  float maximumValue, float defaultToUse, float skewToUse)
    : index (indexToUse), name (nameToUse), label (labelToUse), minimum (minimumValue),
      maximum (maximumValue), defaultValue (defaultToUse), skew (skewToUse),
      range (maximumValue - minimumValue)
{
    textFormat.units = label;
}

juce::String ParameterRepresentation::getValueText (float value) const
{
    return textFormat.toText ((double) value, (double) minimum, (double) maximum);
}

juce::String ParameterRepresentation::getNormalisedValueText (double normalised) const
{
    // Limited again after the conversion, because the skewed curve goes through log and exp, whose
    // rounding can land just outside the range.
    return getValueText (limit (denormalise ((float) juce::jlimit (0.0, 1.0, normalised))));
}

std::optional<double> ParameterRepresentation::getNormalisedValueForText (const juce::String& text,
                                                                          float currentValue) const
{
    const auto value = textFormat.readValue (text, (double) minimum, (double) maximum, (double) currentValue);

    if (! value.has_value())
        return std::nullopt;

    // Limited before it becomes a float: "1e300" is finite, but no float.
    return (double) normalise ((float) juce::jlimit ((double) minimum, (double) maximum, *value));
}

float ParameterRepresentation::normalise (float value) const noexcept
{
    const float v = (value - minimum) / range;

    // Written as a negated comparison so that NaN, such as 0/0 from an empty range, also gives 0.
    // There is no cap at the top: a value above the maximum gives more than 1, so callers limit it
    // first.
    if (! (v > 0.0f))
        return 0.0f;

    // With a range of 0 to 100 and skew 0.5, the value 25 gives v = 0.25 and a position of 0.5.
    return skew != 1.0f ? std::pow (v, skew) : v;
}

float ParameterRepresentation::denormaliseSkewed (float x) const noexcept
{
    // Computes x to the power 1/skew, the inverse of the power in normalise: with skew 0.5, a
    // position of 0.5 gives back 0.25. For a positive skew an x of 0 still gives 0, since log
    // returns minus infinity and exp turns that into 0.
    return std::exp (std::log (x) / skew);
}

juce::String PluginParameterDatabase::getValuePath (int index)
{
    return "/current/params/" + juce::String (index) + "/value[value]";
}

void PluginParameterDatabase::repairValueNode (juce::ValueTree valueNode,
                                               const ParameterRepresentation& representation)
{
    const juce::Identifier valueName ("value");

    // A node without the property is left alone; writing here would turn a missing value into the
    // minimum.
    if (! valueNode.hasProperty (valueName))
        return;

    const auto stored = toNumber (valueNode[valueName]);
    // In a range of 0 to 100, a stored 150 is rewritten as 100 and the text "abc" as 0, while the
    // text "50" already equals its limited value and stays text.
    const auto used = representation.limit (stored);

    // NaN compares unequal to everything, the minimum it plays included.
    if (! (stored == used))
        valueNode.setProperty (valueName, (double) used, nullptr);
}

juce::ValueTree PluginParameterDatabase::findValueNodeIn (const juce::ValueTree& current, int index)
{
    // A missing level gives an invalid tree, whose own lookups are invalid too, so callers need to
    // test just the final node.
    return current.getChildWithName ("params")
        .getChildWithName (juce::String (index))
        .getChildWithName ("value");
}

// The tree is passed by value, but a ValueTree is a handle to shared data, so the repairs land in
// the caller's tree.
void PluginParameterDatabase::repairStoredValues (juce::ValueTree current) const
{
    for (int index = 0; index < numParameters; ++index)
    {
        auto valueNode = findValueNodeIn (current, index);

        if (valueNode.isValid())
            repairValueNode (valueNode, getRepresentation (index));
    }
}

PluginParameterDatabase::PluginParameterDatabase (ParameterGestureState& gestures, PluginJobQueues&,
                                                  PluginStore& storeToUse,
                                                  juce::AudioProcessor& processorToUse)
    : gestureState (gestures), store (storeToUse), storeRoot (storeToUse.getRoot()),
      watcher (StorePath (storeRoot, "/current/params")), processor (processorToUse)
{
    for (int index = 0; index < numParameters; ++index)
    {
        ParameterRepresentation::Ptr representation = getParameterRepresentation (storeRoot, index);

        if (representation == nullptr)
        {
            reportSystemError (errorLevelInfo, "corelib\\ovf_plugin\\interthread\\parameters", 61,
                               "Parameter " + juce::String (index) + " has no definition");
            representation =
                new ParameterRepresentation (index, "Unused Parameter", {}, 0.0f, 1.0f, 0.0f, 1.0f);
        }

        representations.add (representation);

        const float stored = readStoreValue (index);
        // The engine smooths from this value: it must be finite and in range.
        const float value = representation->limit (stored);
        auto& record = records.records[index];
        record.representation = representation.get();
        record.minimum = representation->minimum;
        record.maximum = representation->maximum;
        // The record keeps plain pointers to this slot and to the representation, so both must
        // stay in place as long as the record is read.
        record.live = &liveValues[(size_t) index];
        liveValues[(size_t) index].store (value, std::memory_order_relaxed);
        // Holds the stored number before limiting, so that the timer sees no difference and leaves
        // the store as it is. A stored 150 in a range of 0 to 100 gives a live value of 100 but
        // 150 here.
        hostSetValues[(size_t) index].store (stored, std::memory_order_relaxed);
        // Starting at the target means that the first block has nothing to glide towards.
        record.smoothed = value;
        record.smoothedCopy = value;
    }

    // The parameter nodes were replaced (a preset load or host restore swapped
    // "/current") or received a child: the host hears all three values.
    watcher.addParentChangedFunction ([this] { loadFromStore(); });
    watcher.addChildAddedFunction ([this] (juce::ValueTree&, juce::ValueTree&) { loadFromStore(); });
    watcher.addPropertyChangedFunction ([this] (juce::ValueTree& tree, const juce::Identifier& property)
                                        { onStoreValueChanged (tree, property); });
}

PluginParameterDatabase::~PluginParameterDatabase()
{
    // Stopped first, so that no callback runs while the members are being destroyed.
    stopTimer();
}

juce::ValueTree PluginParameterDatabase::findValueNode (int index) const
{
    // Looked up, never created: a missing node reads as 0 and takes no writes.
    return StorePath (storeRoot, getValuePath (index)).find();
}

float PluginParameterDatabase::readStoreValue (int index) const
{
    return (float) findValueNode (index).getProperty (valueName, 0.0);
}

float PluginParameterDatabase::toHost (int index, const juce::var& storeValue) const
{
    auto& representation = *representations[index];
    // The limit comes first because normalise does not cap its result: 150 in a range of 0 to 100
    // reaches the host as 1, and a value that is no number as 0.
    return representation.normalise (representation.limit (toNumber (storeValue)));
}

float PluginParameterDatabase::toNumber (const juce::var& value)
{
    // Restored states carry their numbers as text. Anything that is not a
    // number (a missing value included) comes out as NaN, which limit turns
    // into the minimum.
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return (float) value;

    if (value.isString())
    {
        const auto text = value.toString().trim();
        auto end = text.getCharPointer();
        // Moves end past the characters it could read, which lets the test below demand that the
        // whole text is a number: "12.5" gives 12.5, but "12abc" leaves "abc" over and comes out
        // as NaN.
        const double number = juce::CharacterFunctions::readDoubleValue (end);

        if (text.isNotEmpty() && end.isEmpty())
            return (float) number;
    }

    return std::numeric_limits<float>::quiet_NaN();
}

juce::String PluginParameterDatabase::getLiveValueText (int index) const
{
    // The knob's range holds whatever the store gives it, so the text does too.
    auto& representation = getRepresentation (index);
    return representation.getValueText (representation.limit (getLiveValue (index)));
}

void PluginParameterDatabase::takeRestoredValues (const juce::ValueTree& restoredCurrent) noexcept
{
    for (int index = 0; index < numParameters; ++index)
    {
        const auto node = findValueNodeIn (restoredCurrent, index);
        const auto& representation = *representations.getObjectPointerUnchecked (index);
        // The property is tested for first because toNumber would read a missing one as NaN and
        // limit would make that the minimum; a parameter absent from the restored state takes its
        // default instead.
        const float value = node.hasProperty (valueName) ? representation.limit (toNumber (node[valueName]))
                                                         : representation.defaultValue;
        setFromHost (index, value);
    }
}

bool PluginParameterDatabase::differsFromHostSet (int index, const juce::var& stateValue) const noexcept
{
    // A missing or unreadable value becomes NaN, which fails both comparisons below and so counts
    // as different. That makes writeHostValues fill it in.
    const float stored = toNumber (stateValue);
    const float hostSet = getHostSetValue (index);
    // The same test as the timer's, so that a value the timer would leave alone stays as it is.
    return ! (stored >= hostSet && stored <= hostSet);
}

void PluginParameterDatabase::writeHostValues (juce::ValueTree current) const
{
    auto params = current.getOrCreateChildWithName ("params", nullptr);

    for (int index = 0; index < numParameters; ++index)
    {
        // Missing nodes are created here, unlike in findValueNode, so the tree ends up with a
        // value for each parameter.
        auto node = params.getOrCreateChildWithName (juce::String (index), nullptr)
                        .getOrCreateChildWithName ("value", nullptr);

        if (differsFromHostSet (index, node[valueName]))
            node.setProperty (valueName, (double) getHostSetValue (index), nullptr);
    }
}

void PluginParameterDatabase::writeHostValues (juce::XmlElement& current) const
{
    const auto child = [] (juce::XmlElement& parent, const juce::String& name) -> juce::XmlElement&
    {
        // A newly created element belongs to its parent, so the reference stays valid as long as
        // the parent keeps it.
        auto* found = parent.getChildByName (name);
        return found != nullptr ? *found : *parent.createNewChildElement (name);
    };

    auto& params = child (current, "params");

    for (int index = 0; index < numParameters; ++index)
    {
        auto& node = child (child (params, juce::String (index)), "value");
        // Attributes are text, which toNumber parses. A missing attribute becomes an empty var and
        // so counts as different, which gets it written.
        const juce::var stored =
            node.hasAttribute (valueName) ? juce::var (node.getStringAttribute (valueName)) : juce::var();

        // Written as the store's own number would be when the chunk is made from the store.
        if (differsFromHostSet (index, stored))
            node.setAttribute (valueName, juce::var ((double) getHostSetValue (index)).toString());
    }
}

void PluginParameterDatabase::timerCallback()
{
    const juce::ScopedLock sl (lock);
    // onStoreValueChanged returns at once while this is false, so the writes below do not go back
    // to the host as new changes.
    forwarding = false;

    for (int index = 0; index < numParameters; ++index)
    {
        auto node = findValueNode (index);
        const float stored = (float) node.getProperty (valueName, 0.0);
        const float hostSet = hostSetValues[(size_t) index].load (std::memory_order_relaxed);

        // Writes just the values that differ, so an unchanged parameter causes no store
        // notification.
        if (stored < hostSet || stored > hostSet)
            node.setProperty (valueName, (double) hostSet, nullptr);
    }

    forwarding = true;
}

void PluginParameterDatabase::onStoreValueChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Skips other properties, the timer's own writes and changes made while a host restore is
    // being applied.
    if (property != valueName || ! forwarding || applyingHostRestore)
        return;

    // The changed node is "value" below the node named by the decimal index.
    const auto indexName = tree.getParent().getType().toString();

    if (indexName.isEmpty() || ! indexName.containsOnly ("0123456789"))
        return;

    // A change to the node params/2/value has "2" as its parent's name and so gives index 2.
    // Digits alone may still name an index that does not exist, hence the bounds check.
    const int index = indexName.getIntValue();

    if (! juce::isPositiveAndBelow (index, representations.size()))
        return;

    const float x = toHost (index, tree.getProperty (property));

    // A parameter marked as held is sent without a gesture of its own, so that none is nested
    // inside the one in progress. Any other change is wrapped in a begin and end pair.
    if (gestureState.held[(size_t) index].load())
    {
        sendStoreValueToHost (index, x);
    }
    else
    {
        processor.beginParameterChangeGesture (index);
        sendStoreValueToHost (index, x);
        processor.endParameterChangeGesture (index);
    }
}

void PluginParameterDatabase::sendStoreValueToHost (int index, float normalised)
{
    // Raised just for the length of the call, so that code reached from it can tell a value coming
    // from the store from one the host set itself.
    echoingStoreValue = true;
    processor.setParameterNotifyingHost (index, normalised);
    echoingStoreValue = false;
}

void PluginParameterDatabase::loadFromStore()
{
    // The watcher also fires when a host restore replaces the nodes, and those values must not be
    // sent back to the host.
    if (applyingHostRestore)
        return;

    // Sent without gestures, unlike a single change. A missing node or property reads as NaN, is
    // limited to the minimum and reaches the host as 0.
    for (int index = 0; index < numParameters; ++index)
        sendStoreValueToHost (index, toHost (index, findValueNode (index).getProperty (valueName)));
}

} // namespace ovf

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
