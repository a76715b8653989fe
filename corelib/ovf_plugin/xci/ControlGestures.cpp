#include "ControlGestures.h"

#include "../interthread/parameters.h"

// The host hears gestures through JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

namespace
{
/** A definition can carry any "param_id"; only the processor's own parameters have a flag. */
bool isGestureIndex (ParameterGestureState* gestures, int index)
{
    return gestures != nullptr && gestures->processor != nullptr &&
           juce::isPositiveAndBelow (index, (int) gestures->held.size());
}
} // namespace

void beginControlGesture (ParameterGestureState* gestures, int parameterIndex)
{
    if (! isGestureIndex (gestures, parameterIndex))
        return;

    gestures->held[(size_t) parameterIndex].store (true);
    gestures->processor->beginParameterChangeGesture (parameterIndex);
}

void endControlGesture (ParameterGestureState* gestures, int parameterIndex)
{
    if (! isGestureIndex (gestures, parameterIndex))
        return;

    gestures->held[(size_t) parameterIndex].store (false);
    gestures->processor->endParameterChangeGesture (parameterIndex);
}

} // namespace ovf

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
