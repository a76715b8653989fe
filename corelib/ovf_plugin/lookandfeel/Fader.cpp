/*
 * Makes the slider vertical and gives it its own FaderLaf, which is detached before it is
 * destroyed.
 */
#include "Fader.h"

#include "FaderLaf.h"
#include "LookAndFeelOV.h"

namespace ovf
{

Fader::Fader() : capLineColour (standardGrey), faderLaf (std::make_unique<FaderLaf>())
{
    setSliderStyle (juce::Slider::LinearVertical);
    setLookAndFeel (faderLaf.get());
}

Fader::~Fader()
{
    setLookAndFeel (nullptr);
}

} // namespace ovf
