#pragma once

namespace ovf
{

/** Names under which the modulation matrix stores its amounts and its empty source. */
namespace ModulationMatrixIds
{
constexpr const char* amountToSource = "amt_p_to_src";
constexpr const char* amountToDestinationParameter = "amt_p_to_dst_p";
constexpr const char* nullSourceName = "Null";
} // namespace ModulationMatrixIds

} // namespace ovf
