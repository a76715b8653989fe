#include "NamedResources.h"

#include <ovf_plugin/xci/widgets/ImageLoading.h>

namespace vexamond
{
namespace
{
// The framework's image widgets find the product's embedded images by name.
const bool installed = (ovf::setNamedResourceLookup (getNamedResource), true);
} // namespace
} // namespace vexamond
