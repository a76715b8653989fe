/*
 * Members start from their in-class initialisers, with the read position at zero.
 */
#include "StereoDelay.h"

StereoDelay::StereoDelay() = default;
