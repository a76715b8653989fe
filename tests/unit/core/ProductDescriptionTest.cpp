#include <ovf_core/utils/ProductDescription.h>
#include <ovf_plugin/lookandfeel/LookAndFeelOV.h>

#include <gtest/gtest.h>

// The tests' main registers the product first, as its first processor would.
// Every later instance hands in a description again; none may change what
// editors of other instances are reading, the greys included.
TEST (ProductDescription, TheFirstRegistrationStaysTheProductOfTheProcess)
{
    const auto& product = ovf::getProduct();
    const auto name = product.name;
    const auto folder = product.settingsFolder;
    const auto standard = ovf::standardGrey;
    const auto bright = ovf::brightGrey;

    ovf::ProductDescription other;
    other.name = "Other";
    other.settingsFolder = "Elsewhere/Other";
    other.colours.standardGrey = juce::Colours::red;
    other.colours.brightGrey = juce::Colours::blue;

    EXPECT_EQ (&ovf::registerProduct (other), &product);
    EXPECT_EQ (ovf::getProduct().name, name);
    EXPECT_EQ (ovf::getProduct().settingsFolder, folder);
    EXPECT_EQ (ovf::standardGrey, standard);
    EXPECT_EQ (ovf::brightGrey, bright);
    EXPECT_EQ (name, "Vexamond Sola");
    EXPECT_EQ (folder, "Orvane/Vexamond Sola");
}
