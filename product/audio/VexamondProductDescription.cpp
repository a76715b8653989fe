#include "VexamondProductDescription.h"

const ovf::ProductDescription& getVexamondDescription()
{
    // The name and version are the build's; settings, presets and every saved
    // file name depend on the folder and the name, so they never change.
    static const ovf::ProductDescription description {
        JucePlugin_Name,
        "Orvane",
        JucePlugin_VersionString,
        "Orvane/Vexamond Sola",
        "VEXAMOND_FACTORY_DIR",
        JucePlugin_ManufacturerEmail,
        {juce::Colour::greyLevel (0.7f), juce::Colour::greyLevel (0.9f)}};
    return description;
}
