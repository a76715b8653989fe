#include "LookAndFeelOV.h"

namespace ovf
{

juce::Colour standardGrey (0xffc0c0c0);
juce::Colour brightGrey (0xffe0e0e0);

LookAndFeelOV::LookAndFeelOV() = default;

LookAndFeelOV::~LookAndFeelOV()
{
    // Windows must not keep a dangling default when the module's last
    // instance goes.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

} // namespace ovf
