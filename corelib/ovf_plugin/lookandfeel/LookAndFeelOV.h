#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

/** The framework's two process-wide text greys; the product sets its own. */
extern juce::Colour standardGrey;
extern juce::Colour brightGrey;

/** The framework's look-and-feel, shared by every window of the module. */
class LookAndFeelOV : public juce::LookAndFeel_V4
{
public:
    LookAndFeelOV();
    ~LookAndFeelOV() override;
};

using SharedLookAndFeel = juce::SharedResourcePointer<LookAndFeelOV>;

} // namespace ovf
