/*
 * Feeds random blocks to the different implementations of StereoMatrix and demands identical bits
 * from them. The first test runs the two smoothing paths side by side, each in a PathRun with its
 * own buffers and parameter state. The second compares both constant paths with the formula for
 * single samples, apply(). Both tests vary the block length and whether the output overwrites the
 * input, and their fixed seeds let a failure be repeated.
 */
#include <audio/StereoMatrix.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
/** One run of a smoothing path over its own copies of the same block. */
struct PathRun
{
    // The path reads inL and inR and writes its result to outL and outR, or over the input when in
    // place. The copy buffers take what it stores of input and output besides.
    std::vector<float> inL, inR, outL, outR, inCopyL, inCopyR, outCopyL, outCopyR;
    // Handed to the path as its running values and compared afterwards, so both runs must begin
    // with the same ones.
    StereoMatrix::SmoothedParameters state {};
    // What the path returned. The test compares this many samples and no more.
    int processed = 0;

    // The buffers are all sized by the left input, so both inputs must have the same length.
    PathRun (const std::vector<float>& left, const std::vector<float>& right,
             StereoMatrix::SmoothedParameters start)
        : inL (left), inR (right), outL (left.size()), outR (left.size()), inCopyL (left.size()),
          inCopyR (left.size()), outCopyL (left.size()), outCopyR (left.size()), state (start)
    {
    }

    template <typename Path> void run (Path path, const StereoMatrix::SmoothedParameters& live, bool inPlace)
    {
        const int n = (int) inL.size();
        float* destinationL = inPlace ? inL.data() : outL.data();
        float* destinationR = inPlace ? inR.data() : outR.data();
        const StereoMatrix::Channels channels {inL.data(),      inR.data(),     destinationL,
                                               destinationR,    inCopyL.data(), inCopyR.data(),
                                               outCopyL.data(), outCopyR.data()};
        processed = path (state, live, channels, n);

        // Moves the result to where the comparisons look, so they need not know which mode ran.
        if (inPlace)
        {
            outL = inL;
            outR = inR;
        }
    }
};

// Compares bytes, not values: 0 and -0 differ here although == calls them equal. Both vectors must
// hold at least count samples.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b, int count)
{
    return std::memcmp (a.data(), b.data(), sizeof (float) * (size_t) count) == 0;
}
} // namespace

// The engine takes the widest path the CPU offers; machines without it run the
// four-lane path, which must sound the same.
TEST (StereoMatrixPaths, EveryPathGivesTheSameBitsForMovingParameters)
{
    std::mt19937 random (1234);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::uniform_real_distribution<float> width (0.0f, 3.0f), bipolar (-1.0f, 1.0f);

    // Lengths on and beside multiples of the lane counts, so that whole groups and leftovers both
    // run. With eight lanes, 17 leaves one sample over and 509 leaves five; 1 and 3 fill no group
    // at all.
    for (const int length : {1, 3, 7, 8, 9, 15, 16, 17, 33, 61, 64, 130, 509, 512})
    {
        for (const bool inPlace : {false, true})
        {
            SCOPED_TRACE (testing::Message() << "length " << length << (inPlace ? " in place" : ""));
            std::vector<float> left ((size_t) length), right ((size_t) length);
            for (int i = 0; i < length; ++i)
            {
                left[(size_t) i] = sample (random);
                right[(size_t) i] = sample (random);
            }

            // Start and target are drawn separately, so the parameters travel during the block.
            // Braces evaluate from left to right, which fixes the order of the draws.
            const StereoMatrix::SmoothedParameters start {width (random), bipolar (random), bipolar (random)};
            const StereoMatrix::SmoothedParameters live {width (random), bipolar (random), bipolar (random)};

            PathRun chosen (left, right, start), portable (left, right, start);
            chosen.run (StereoMatrix::applySmoothing, live, inPlace);
            portable.run (StereoMatrix::applySmoothingWithoutAvx, live, inPlace);

            // An assertion, because the comparisons below use this count for both runs.
            ASSERT_EQ (chosen.processed, portable.processed);
            const int n = chosen.processed;
            EXPECT_TRUE (sameBits (chosen.outL, portable.outL, n) &&
                         sameBits (chosen.outR, portable.outR, n));
            EXPECT_TRUE (sameBits (chosen.inCopyL, portable.inCopyL, n) &&
                         sameBits (chosen.inCopyR, portable.inCopyR, n));
            EXPECT_TRUE (sameBits (chosen.outCopyL, portable.outCopyL, n) &&
                         sameBits (chosen.outCopyR, portable.outCopyR, n));
            // The next block would continue from this state, so a difference in its last bit would
            // carry on even if this block's samples agreed.
            EXPECT_EQ (std::memcmp (&chosen.state, &portable.state, sizeof (chosen.state)), 0);
        }
    }
}

// Settled parameters take the constant path: the widest lanes where the CPU has
// them, and only the output stored when no display reads the copies. Each way
// gives the scalar formula's bits.
TEST (StereoMatrixPaths, TheConstantPathGivesTheScalarBitsWithAndWithoutCopies)
{
    std::mt19937 random (99);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::uniform_real_distribution<float> width (0.0f, 3.0f), bipolar (-1.0f, 1.0f);

    // The four loops give 14 * 2 * 2 * 2 = 112 runs, each with new coefficients and samples.
    for (const int length : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 63, 64, 65, 512})
        for (const bool inPlace : {false, true})
            for (const bool copies : {false, true})
                for (const auto path : {StereoMatrix::applyConstant, StereoMatrix::applyConstantWithoutAvx})
                {
                    SCOPED_TRACE (testing::Message()
                                  << "length " << length << (inPlace ? " in place" : "")
                                  << (copies ? " with copies" : "")
                                  << (path == StereoMatrix::applyConstant ? "" : " four lanes"));
                    // The order in which these arguments draw their numbers is left open by the
                    // language. That does not matter here: the path and the expected values use
                    // the same coefficients.
                    const auto c =
                        StereoMatrix::makeCoefficients (width (random), bipolar (random), bipolar (random));
                    const auto n = (size_t) length;
                    std::vector<float> inL (n), inR (n), outL (n), outR (n), inCopyL (n), inCopyR (n),
                        outCopyL (n), outCopyR (n), expectedL (n), expectedR (n);

                    for (size_t i = 0; i < n; ++i)
                    {
                        inL[i] = sample (random);
                        inR[i] = sample (random);
                        // Worked out before the path runs, because an in-place run overwrites the
                        // input.
                        StereoMatrix::apply (c, inL[i], inR[i], expectedL[i], expectedR[i]);
                    }

                    const auto originalL = inL, originalR = inR;
                    float* destinationL = inPlace ? inL.data() : outL.data();
                    float* destinationR = inPlace ? inR.data() : outR.data();
                    // Without copies the four copy pointers name the destinations again, which is
                    // how the request is expressed. In place, all eight pointers then lead to just
                    // two buffers, so the input must be read before the output is stored.
                    const StereoMatrix::Channels channels {inL.data(),
                                                           inR.data(),
                                                           destinationL,
                                                           destinationR,
                                                           copies ? inCopyL.data() : destinationL,
                                                           copies ? inCopyR.data() : destinationR,
                                                           copies ? outCopyL.data() : destinationL,
                                                           copies ? outCopyR.data() : destinationR};
                    path (c, channels, length);

                    // Compared through the destination pointers, which are the input buffers when
                    // in place.
                    EXPECT_EQ (std::memcmp (destinationL, expectedL.data(), sizeof (float) * n), 0);
                    EXPECT_EQ (std::memcmp (destinationR, expectedR.data(), sizeof (float) * n), 0);

                    // Without copies the path was never given these vectors, so they hold nothing
                    // to compare.
                    if (copies)
                    {
                        EXPECT_TRUE (sameBits (inCopyL, originalL, length) &&
                                     sameBits (inCopyR, originalR, length));
                        EXPECT_TRUE (sameBits (outCopyL, expectedL, length) &&
                                     sameBits (outCopyR, expectedR, length));
                    }
                }
}
