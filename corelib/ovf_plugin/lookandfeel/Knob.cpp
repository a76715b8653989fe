#include "Knob.h"

#include "KnobLaf.h"

namespace ovf
{

Knob::Knob() : knobLaf (std::make_unique<KnobLaf>())
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setLookAndFeel (knobLaf.get());
}

Knob::~Knob()
{
    // A subclass may have put its own look-and-feel in place; ours goes either way.
    setLookAndFeel (nullptr);
}

} // namespace ovf
