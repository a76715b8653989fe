#include "ControlGestures.h"

#include "../common/OrvaneProcessor.h"

// The host hears gestures through JUCE's legacy parameter calls.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovf
{

namespace
{
/** A definition can carry any "param_id"; only the processor's own parameters have a flag. */
bool isGestureIndex (OrvaneProcessor* processor, int index)
{
    return processor != nullptr &&
           juce::isPositiveAndBelow (index, (int) processor->getGestureState().held.size());
}
} // namespace

void beginControlGesture (OrvaneProcessor* processor, int parameterIndex)
{
    if (! isGestureIndex (processor, parameterIndex))
        return;

    processor->getGestureState().held[(size_t) parameterIndex].store (true);
    processor->beginParameterChangeGesture (parameterIndex);
}

void endControlGesture (OrvaneProcessor* processor, int parameterIndex)
{
    if (! isGestureIndex (processor, parameterIndex))
        return;

    processor->getGestureState().held[(size_t) parameterIndex].store (false);
    processor->endParameterChangeGesture (parameterIndex);
}

} // namespace ovf

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
