#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** Sends shown error reports while the user allows it. One per module. */
class CrashSubmitter
{
public:
    CrashSubmitter() = default;
    ~CrashSubmitter() = default;
};

using SharedCrashSubmitter = juce::SharedResourcePointer<CrashSubmitter>;

} // namespace ovf
