#pragma once

#include "../../ovf_core/utils/ValueTextFormat.h"
#include "../store/ValueTreeFixation.h"
#include "ParameterSmoothingRecords.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <optional>
#include <ovf_core/utils/AlignedTimer.h>

namespace ovf
{

class PluginStore;
class PluginJobQueues;

/** The description of one host parameter and the mapping between its own
    range and the host's normalised 0..1 scale. */
class ParameterRepresentation : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ParameterRepresentation>;

    ParameterRepresentation (int index, const juce::String& name, const juce::String& label, float minimum,
                             float maximum, float defaultValue, float skew);
    ~ParameterRepresentation() override = default;

    /** The text the parameter's knob shows for a value in the parameter's range. */
    virtual juce::String getValueText (float value) const;

    /** The knob's text at a host's normalised value, which is limited to 0..1
        first (NaN reads as the minimum). */
    juce::String getNormalisedValueText (double normalised) const;

    /** The host's normalised value (0..1) for text read with the knob's rules
        and limited to the range as the knob limits it; nothing when the text
        names no finite value. currentValue (in the range) fills in what the
        text leaves out. */
    std::optional<double> getNormalisedValueForText (const juce::String& text, float currentValue) const;

    float normalise (float value) const noexcept;
    // Inline, with the exponent only for a skewed range: the host calls it for
    // every automation point.
    float denormalise (float normalised) const noexcept
    {
        const float y = (skew != 1.0f && normalised > 0.0f) ? denormaliseSkewed (normalised) : normalised;
        return y * range + minimum;
    }
    float limit (float value) const noexcept { return limitToRange (value, minimum, maximum); }

    const int index;
    const juce::String name;
    const juce::String label;
    const float minimum;
    const float maximum;
    const float defaultValue;
    const float skew;
    const float range;
    /** How the knob bound to the parameter shows its value: the knob's own
        defaults, with the label as unit. */
    ValueTextFormat textFormat;

private:
    float denormaliseSkewed (float normalised) const noexcept;
};

/** Which host parameters an editor control is currently holding in a change
    gesture, so the bridge does not open a second one. */
struct ParameterGestureState
{
    juce::AudioProcessor* processor = nullptr;
    std::array<std::atomic<bool>, ParameterSmoothingRecords::numParameters> held {};
};

/** Keeps the host's three parameters and their store values at
    "/current/params/<index>/value[value]" equal in both directions.

    From the host: setParameter writes the live and host-set values (plain
    floats, no lock); every 50 ms the timer copies each host-set value that
    differs from the store into the store, and such writes are not sent back.
    From the store: a change of a parameter's value is limited, normalised and
    passed to the host at once, inside a change gesture of its own unless an
    editor control already holds that parameter's gesture; when the parameter
    nodes are replaced or grow (a preset load, a host restore) all three values
    are sent, without gestures. */
class PluginParameterDatabase : private AlignedTimer
{
public:
    static constexpr int numParameters = ParameterSmoothingRecords::numParameters;

    PluginParameterDatabase (ParameterGestureState& gestures, PluginJobQueues& jobQueues, PluginStore& store,
                             juce::AudioProcessor& processor);
    ~PluginParameterDatabase() override;

    ParameterSmoothingRecords& getSmoothingRecords() noexcept { return records; }
    // By raw pointer: the host calls setParameter for every automation point,
    // and a counted reference would cost two atomic read-modify-writes each time.
    ParameterRepresentation& getRepresentation (int index) const
    {
        return *representations.getObjectPointerUnchecked (index);
    }

    /** The host side: called from setParameter on any thread, without a lock.
        The representations never change while the bridge lives (they are not
        part of "/current", which restores replace), so the host may hold on to
        one from any thread. */
    void setFromHost (int index, float valueInRange) noexcept
    {
        // The store's own value coming back while a restore is on its way: the
        // values the host handed over are newer.
        if (echoingStoreValue && restorePending.load (std::memory_order_relaxed))
            return;

        liveValues[(size_t) index].store (valueInRange, std::memory_order_relaxed);
        hostSetValues[(size_t) index].store (valueInRange, std::memory_order_relaxed);
    }
    float getLiveValue (int index) const noexcept
    {
        return liveValues[(size_t) index].load (std::memory_order_relaxed);
    }
    float getHostSetValue (int index) const noexcept
    {
        return hostSetValues[(size_t) index].load (std::memory_order_relaxed);
    }

    /** The live value as the parameter's knob shows it. */
    juce::String getLiveValueText (int index) const;

    /** The 50 ms pass runs from the end of the instance's construction to the
        start of its teardown. */
    void start() { startTimer (50); }
    void stop() { stopTimer(); }

    /** Copies host-set values that differ from the store into the store. */
    void timerCallback() override;

    /** Set while a host restore is on its way to the store (by its owner,
        together with the restore's values): meanwhile store values passed to
        the host leave the live and host-set values alone. */
    void setRestorePending (bool isPending) noexcept { restorePending.store (isPending); }

    /** Any thread: a host restore on its way to the store sets the live and
        host-set values at once, to what the store will hold once it is applied
        (limited; a missing value gives the default). */
    void takeRestoredValues (const juce::ValueTree& restoredCurrent) noexcept;

    /** Writes each host-set value that differs from a state's value into it, so
        that a state the host saves or restores carries the newest host values.
        The tree form is for a state about to become "/current" (message
        thread); the XML form for a chunk being written (any thread). */
    void writeHostValues (juce::ValueTree current) const;
    void writeHostValues (juce::XmlElement& current) const;

    /** Sends every store value to the host, in index order, without gestures. */
    void loadFromStore();

    /** Message thread, around the apply of a host restore: the host has the
        restored values already (they were taken when it handed the state
        over, or it has set newer ones since), so store changes are not passed
        back to it meanwhile. A host keeps what it is told and may send it
        back with a later block: told during the apply, it could hand an older
        state's value back after a newer restore was accepted. */
    class HostRestoreScope
    {
    public:
        explicit HostRestoreScope (PluginParameterDatabase& bridge)
            : setter (bridge.applyingHostRestore, true)
        {
        }

    private:
        const juce::ScopedValueSetter<bool> setter;
    };

    /** "/current/params/<index>/value[value]". */
    static juce::String getValuePath (int index);

    /** A stored value the parameter cannot take (not a number, not finite,
        outside its range) reaches the engine limited; the node is given that
        value, so that what is saved again is what plays. */
    static void repairValueNode (juce::ValueTree valueNode, const ParameterRepresentation& representation);

    /** repairValueNode for every parameter of a state that is about to become
        "/current" (the tree is the "current" node). Only reads the
        representations, so any thread may call it on a tree of its own. */
    void repairStoredValues (juce::ValueTree current) const;

private:
    void onStoreValueChanged (juce::ValueTree& tree, const juce::Identifier& property);
    /** setParameterNotifyingHost with a store value, marked as such for setFromHost. */
    void sendStoreValueToHost (int index, float normalised);
    juce::ValueTree findValueNode (int index) const;
    /** A parameter's value node in a "current" tree of its own; invalid when missing. */
    static juce::ValueTree findValueNodeIn (const juce::ValueTree& current, int index);
    float readStoreValue (int index) const;
    float toHost (int index, const juce::var& storeValue) const;
    static float toNumber (const juce::var& value);
    bool differsFromHostSet (int index, const juce::var& stateValue) const noexcept;

    ParameterGestureState& gestureState;
    const juce::Identifier valueName {"value"};
    bool forwarding = true;
    bool applyingHostRestore = false; // message thread
    juce::CriticalSection lock;
    PluginStore& store;
    juce::ValueTree storeRoot;
    ValueTreeFixation watcher;
    juce::AudioProcessor& processor;
    ParameterSmoothingRecords records;
    juce::ReferenceCountedArray<ParameterRepresentation> representations;
    std::array<std::atomic<float>, numParameters> liveValues {};
    std::array<std::atomic<float>, numParameters> hostSetValues {};
    std::atomic<bool> restorePending {false};
    // Whether this thread is passing a store value to the host just now.
    static inline thread_local bool echoingStoreValue = false;

    JUCE_DECLARE_NON_COPYABLE (PluginParameterDatabase)
};

} // namespace ovf
