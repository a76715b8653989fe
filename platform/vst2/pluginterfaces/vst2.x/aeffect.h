// VST 2.4 plug-in interface for JUCE's VST2 wrapper and hosting code, taken from
// Debian's FST headers. FST declares the speaker arrangement with a flexible
// array; JUCE sizes that struct as if it held eight speakers, so a JUCE host
// built on the plain header overflows the heap. Here the struct gets a fixed
// array of eight, laid out exactly as FST's.
#pragma once

#define speakers                                                                                             \
    speakers[8];                                                                                             \
    char fstFlexibleTail_
#include <pluginterfaces/fst/aeffect.h>
#undef speakers

#include <cstddef>

static_assert (offsetof (VstSpeakerArrangement, type) == 0, "VstSpeakerArrangement layout");
static_assert (offsetof (VstSpeakerArrangement, numChannels) == 4, "VstSpeakerArrangement layout");
static_assert (offsetof (VstSpeakerArrangement, speakers) == 8, "VstSpeakerArrangement layout");
static_assert (sizeof (VstSpeakerProperties) == 112, "VstSpeakerProperties layout");
static_assert (sizeof (VstSpeakerArrangement) >= 8 + 8 * sizeof (VstSpeakerProperties),
               "VstSpeakerArrangement must hold eight speakers");
