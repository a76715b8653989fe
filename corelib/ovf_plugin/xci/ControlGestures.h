#pragma once

namespace ovf
{

struct ParameterGestureState;

/** A control that the user drags holds its host parameter's change gesture
    for the whole drag: the parameter is marked held, so the parameter bridge
    sends the control's changes inside that gesture instead of opening one per
    change. Indexes that name no parameter (-1 for an attribute without one)
    and missing gestures (no processor) do nothing. Message thread only. */
void beginControlGesture (ParameterGestureState* gestures, int parameterIndex);
void endControlGesture (ParameterGestureState* gestures, int parameterIndex);

} // namespace ovf
