#pragma once

#include <ovf_core/utils/ProductDescription.h>

/** The product as the framework sees it: its names, version, folders and greys. */
const ovf::ProductDescription& getVexamondDescription();
