/*
 * Runs one sample through the full angle chain, where a positive angle means no bin.
 */
#include "GoniometerBinClassifier.h"

#include "XciGoniometer.h"

namespace ovf
{

int GoniometerBinClassifier::getBinExactly (float left, float right, int binCount)
{
    const float phi = ovf::XciGoniometer::getAngle (left, right);
    return phi > 0.0f ? -1 : ovf::XciGoniometer::getBinForAngle (phi, binCount);
}

} // namespace ovf
