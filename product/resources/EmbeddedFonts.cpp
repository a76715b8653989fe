#include "EmbeddedFonts.h"

#include <BinaryData.h>

EmbeddedFonts::EmbeddedFonts()
{
    regular = juce::Typeface::createSystemTypefaceFor (
        BinaryData::DDINCondensed_ttf, static_cast<size_t> (BinaryData::DDINCondensed_ttfSize));
    bold = juce::Typeface::createSystemTypefaceFor (
        BinaryData::DDINCondensedBold_ttf, static_cast<size_t> (BinaryData::DDINCondensedBold_ttfSize));
}

EmbeddedFonts::~EmbeddedFonts() = default;
