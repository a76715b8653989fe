/*
 * Builds both typefaces once, in the constructor, from font bytes linked into the binary, so text
 * drawn with them does not depend on installed fonts.
 */
#include "EmbeddedFonts.h"

#include <BinaryData.h>
#include <ovf_plugin/lookandfeel/EmbeddedTypeface.h>

EmbeddedFonts::EmbeddedFonts()
{
    regular = ovf::makeEmbeddedTypeface (BinaryData::DDINCondensed_ttf,
                                         static_cast<size_t> (BinaryData::DDINCondensed_ttfSize));
    bold = ovf::makeEmbeddedTypeface (BinaryData::DDINCondensedBold_ttf,
                                      static_cast<size_t> (BinaryData::DDINCondensedBold_ttfSize));
}

EmbeddedFonts::~EmbeddedFonts() = default;
