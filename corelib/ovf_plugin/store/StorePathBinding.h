#pragma once

#include "ValueTreeFixation.h"

namespace ovf
{

/** Calls a handler with the new value whenever the bound property of the bound
    node changes, and whenever the node is re-resolved (with void when the new
    node lacked the property). Not called at construction: its owner makes the
    first call when it refreshes. */
class StorePathBinding
{
public:
    using Handler = std::function<void (const juce::var& newValue)>;

    StorePathBinding (const StorePath& path, Handler handler);

    /** False when the path could be neither found nor created. */
    bool isBound() const noexcept { return fixation.isBound(); }

    const juce::Identifier& getProperty() const noexcept { return property; }
    ValueTreeFixation& getFixation() noexcept { return fixation; }

private:
    Handler handler;
    juce::Identifier property;
    ValueTreeFixation fixation;

    JUCE_DECLARE_NON_COPYABLE (StorePathBinding)
};

} // namespace ovf
