#pragma once

namespace ovf
{

class OrvaneProcessor;

/** A control that the user drags holds its host parameter's change gesture
    for the whole drag: the parameter is marked held, so the parameter bridge
    sends the control's changes inside that gesture instead of opening one per
    change. Indexes that name no parameter (-1 for an attribute without one)
    and a missing processor do nothing. Message thread only. */
void beginControlGesture (OrvaneProcessor* processor, int parameterIndex);
void endControlGesture (OrvaneProcessor* processor, int parameterIndex);

} // namespace ovf
