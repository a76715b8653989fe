#include "parameters.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../store/PluginStore.h"

#include <cmath>

// The host sees the parameters through JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

ParameterRepresentation::ParameterRepresentation (int indexToUse, const juce::String& nameToUse,
                                                  const juce::String& labelToUse, float minimumValue,
                                                  float maximumValue, float defaultToUse, float skewToUse)
    : index (indexToUse), name (nameToUse), label (labelToUse), minimum (minimumValue), maximum (maximumValue),
      defaultValue (defaultToUse), skew (skewToUse), range (maximumValue - minimumValue)
{
}

juce::String ParameterRepresentation::getValueText (float value) const
{
    return juce::String (value) + label;
}

float ParameterRepresentation::normalise (float value) const noexcept
{
    const float v = (value - minimum) / range;

    if (! (v > 0.0f))
        return 0.0f;

    return skew != 1.0f ? std::pow (v, skew) : v;
}

float ParameterRepresentation::denormalise (float x) const noexcept
{
    const float y = (skew != 1.0f && x > 0.0f) ? std::exp (std::log (x) / skew) : x;
    return y * range + minimum;
}

float ParameterRepresentation::limit (float value) const noexcept
{
    if (value < minimum || std::isnan (value))
        return minimum;

    return juce::jmin (value, maximum);
}

juce::String PluginParameterDatabase::getValuePath (int index)
{
    return "/current/params/" + juce::String (index) + "/value[value]";
}

PluginParameterDatabase::PluginParameterDatabase (ParameterGestureState& gestures, PluginJobQueues&,
                                                  PluginStore& storeToUse, juce::AudioProcessor& processorToUse)
    : gestureState (gestures), store (storeToUse), storeRoot (storeToUse.getRoot()), processor (processorToUse)
{
    storeRoot.addListener (this);

    for (int index = 0; index < numParameters; ++index)
    {
        ParameterRepresentation::Ptr representation = getParameterRepresentation (storeRoot, index);

        if (representation == nullptr)
        {
            reportSystemError (errorLevelInfo, "corelib\\ovf_plugin\\interthread\\parameters", 61,
                               "Parameter " + juce::String (index) + " has no definition");
            representation = new ParameterRepresentation (index, "Unused Parameter", {}, 0.0f, 1.0f, 0.0f, 1.0f);
        }

        representations.add (representation);

        const float value = readStoreValue (index);
        auto& record = records.records[index];
        record.representation = representation.get();
        record.live = &liveValues[(size_t) index];
        liveValues[(size_t) index].store (value);
        hostSetValues[(size_t) index].store (value);
        record.smoothed = value;
        record.smoothedCopy = value;
    }

    startTimer (50);
}

PluginParameterDatabase::~PluginParameterDatabase()
{
    stopTimer();
    storeRoot.removeListener (this);
}

void PluginParameterDatabase::setFromHost (int index, float valueInRange) noexcept
{
    liveValues[(size_t) index].store (valueInRange, std::memory_order_relaxed);
    hostSetValues[(size_t) index].store (valueInRange, std::memory_order_relaxed);
}

juce::ValueTree PluginParameterDatabase::findValueNode (int index) const
{
    return StorePath (storeRoot, getValuePath (index)).find();
}

float PluginParameterDatabase::readStoreValue (int index) const
{
    return (float) findValueNode (index).getProperty (valueName, 0.0);
}

void PluginParameterDatabase::timerCallback()
{
    const juce::ScopedLock sl (lock);
    forwarding = false;

    for (int index = 0; index < numParameters; ++index)
    {
        auto node = findValueNode (index);
        const float stored = (float) node.getProperty (valueName, 0.0);
        const float hostSet = hostSetValues[(size_t) index].load (std::memory_order_relaxed);

        if (stored < hostSet || stored > hostSet)
            node.setProperty (valueName, (double) hostSet, nullptr);
    }

    forwarding = true;
}

void PluginParameterDatabase::onStoreValueChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property != valueName || ! forwarding)
        return;

    const int index = tree.getParent().getType().toString().getTrailingIntValue();

    if (index < 0 || index >= representations.size())
        return;

    auto& representation = *representations[index];
    const float x = representation.normalise (representation.limit ((float) tree.getProperty (property)));

    if (gestureState.held[(size_t) index].load())
    {
        processor.setParameterNotifyingHost (index, x);
    }
    else
    {
        processor.beginParameterChangeGesture (index);
        processor.setParameterNotifyingHost (index, x);
        processor.endParameterChangeGesture (index);
    }
}

void PluginParameterDatabase::loadFromStore()
{
    for (int index = 0; index < numParameters; ++index)
    {
        auto& representation = *representations[index];
        processor.setParameterNotifyingHost (index, representation.normalise (representation.limit (readStoreValue (index))));
    }
}

static bool isBelowParams (const juce::ValueTree& tree)
{
    for (auto node = tree; node.isValid(); node = node.getParent())
        if (node.hasType ("params") && node.getParent().hasType ("current"))
            return true;

    return false;
}

void PluginParameterDatabase::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (isBelowParams (tree))
        onStoreValueChanged (tree, property);
}

void PluginParameterDatabase::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (isBelowParams (parent) || child.hasType ("current") || child.getChildWithName ("params").isValid())
        loadFromStore();
}

} // namespace ovf

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
