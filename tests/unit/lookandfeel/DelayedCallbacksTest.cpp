/*
 * Checks delayed callbacks: their ids, single and repeated runs, removal, and the end of all runs
 * on destruction. Time passes by pumping messages. To show that something does not run, a test
 * waits for a second timer of the same period instead of sleeping.
 */
#include <ovf_plugin/lookandfeel/DelayedCallbacks.h>

#include <support/MessagePump.h>

#include <gtest/gtest.h>

using ovf::DelayedCallbacks;
using ovftest::pumpMessagesUntil;

namespace
{
/** Callbacks that should not run have had their chance once a witness of the
    same period, started after them, has run three times. */
void letThreePeriodsPass (int periodMs)
{
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE (ovftest::TimerTicks (periodMs).waitFor (3));
}
} // namespace

TEST (DelayedCallbacks, IdsStartAfter200AndAZeroDelayNeverRuns)
{
    DelayedCallbacks callbacks;
    int runs = 0;
    // A delay of 0 still registers the callback and uses up an id, but it is never started.
    const int first = callbacks.callAfter ([&] { ++runs; }, 0, true);
    const int second = callbacks.callAfter ([&] { ++runs; }, 0, false);
    EXPECT_EQ (first, 201);
    EXPECT_EQ (second, 202);

    letThreePeriodsPass (10);
    EXPECT_EQ (runs, 0);
    EXPECT_TRUE (callbacks.hasCallback (first));
}

TEST (DelayedCallbacks, OneShotRunsOnceAndRepeatingRunsUntilRemoved)
{
    DelayedCallbacks callbacks;
    int once = 0, repeated = 0;
    const int oneShot = callbacks.callAfter ([&] { ++once; }, 10, true);
    const int repeating = callbacks.callAfter ([&] { ++repeated; }, 10, false);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return repeated >= 3; }));
    EXPECT_EQ (once, 1);
    EXPECT_FALSE (callbacks.hasCallback (oneShot));
    EXPECT_TRUE (callbacks.hasCallback (repeating));

    callbacks.removeCallback (repeating);
    const int afterRemoval = repeated;
    letThreePeriodsPass (10);
    EXPECT_EQ (repeated, afterRemoval);
}

TEST (DelayedCallbacks, AFunctionMayRemoveItselfWhileRunning)
{
    DelayedCallbacks callbacks;
    int runs = 0;
    // Captured by reference, because the id is known only after callAfter returns. It is set
    // before messages are pumped and the function can run.
    int id = -1;
    id = callbacks.callAfter (
        [&]
        {
            ++runs;
            callbacks.removeCallback (id);
        },
        10, false);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return runs == 1; }));
    letThreePeriodsPass (10);
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (callbacks.hasCallback (id));
}

TEST (DelayedCallbacks, DestroyingStopsEverything)
{
    // Declared outside the block so that it outlives the callbacks object.
    int runs = 0;
    {
        DelayedCallbacks callbacks;
        callbacks.callAfter ([&] { ++runs; }, 10, false);
    }
    letThreePeriodsPass (10);
    EXPECT_EQ (runs, 0);
}
