#pragma once

#include "SliderBase.h"

#include <memory>

namespace ovf
{

class FaderLaf;

/** The framework's vertical mixing-desk fader, drawn by a look-and-feel of its own. */
class Fader : public SliderBase
{
public:
    Fader();
    ~Fader() override;

    juce::Colour capColour {0xff555555};
    juce::Colour capLineColour;
    juce::Colour barColour {0xffffff00};

    FaderLaf& getFaderLaf() noexcept { return *faderLaf; }

private:
    std::unique_ptr<FaderLaf> faderLaf;

    JUCE_DECLARE_NON_COPYABLE (Fader)
};

} // namespace ovf
