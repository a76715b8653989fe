#pragma once

/** The store's "channel_input_routing": how the two input channels reach the
    stereo stage. Any other value routes like normal in the engine and lights
    no mode button. */
enum InputRoutingMode
{
    inputRoutingNormal = 0,
    inputRoutingMono = 1,
    inputRoutingSwap = 2,
    inputRoutingMidSide = 3,
    inputRoutingSideMid = 4
};
