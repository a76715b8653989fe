#include "Modulator.h"

namespace ovf
{

Modulator::~Modulator() = default;

} // namespace ovf
