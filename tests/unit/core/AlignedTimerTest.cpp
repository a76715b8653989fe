#include <ovf_core/utils/AlignedTimer.h>
#include <support/MessagePump.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ovf
{
namespace
{

struct RecordingTimer : public AlignedTimer
{
    void timerCallback() override
    {
        calls.push_back (juce::Time::getMillisecondCounterHiRes());

        if (onCall)
            onCall();
    }

    std::vector<double> calls;
    std::function<void()> onCall;
};

bool calledTogether (double when, const std::vector<double>& others)
{
    // Calls of one pass lie microseconds apart, those of two passes a grid step or more.
    for (auto other : others)
        if (std::abs (other - when) < 2.0)
            return true;

    return false;
}

TEST (AlignedTimer, DisplaysOfCommensuratePeriodsAreCalledInOnePassHoweverTheyWereStarted)
{
    RecordingTimer meter, otherMeter, phase;
    meter.startTimer (50);

    // The other two start well off the first one's phase.
    const auto started = juce::Time::getMillisecondCounter();
    ovftest::pumpMessagesUntil ([&] { return juce::Time::getMillisecondCounter() - started >= 23; });
    otherMeter.startTimer (50);
    phase.startTimer (30);

    const auto firstTogether = meter.calls.size();
    ovftest::pumpMessagesUntil ([&] { return meter.calls.size() >= firstTogether + 9; });
    meter.stopTimer();
    otherMeter.stopTimer();
    phase.stopTimer();

    int withPhase = 0;

    for (auto i = firstTogether + 1; i < meter.calls.size(); ++i)
    {
        EXPECT_TRUE (calledTogether (meter.calls[i], otherMeter.calls)) << "call " << i;
        withPhase += calledTogether (meter.calls[i], phase.calls) ? 1 : 0;
    }

    // 30 ms and 50 ms meet every 150 ms: every third call of the 50 ms ones.
    EXPECT_GE (withPhase, 2);
    EXPECT_GE (phase.calls.size(), meter.calls.size() - firstTogether);
}

TEST (AlignedTimer, ACallbackMayStopOrDeleteTimersDueInTheSamePass)
{
    RecordingTimer first;
    auto second = std::make_unique<RecordingTimer>();
    RecordingTimer third;

    first.onCall = [&]
    {
        second.reset();
        first.stopTimer();
        third.startTimer (20); // restarted: not called again in this pass
    };

    first.startTimer (20);
    second->startTimer (20);
    third.startTimer (20);

    ovftest::pumpMessagesUntil ([&] { return first.calls.size() == 1 && third.calls.size() >= 1; });

    EXPECT_EQ (first.calls.size(), 1u);
    EXPECT_FALSE (first.isTimerRunning());
    EXPECT_EQ (second, nullptr);
    EXPECT_FALSE (calledTogether (first.calls[0], third.calls));
}

/** A window's vertical blank, as JUCE's peer delivers it: a timer of its own. */
struct FakeRefresh : private juce::Timer
{
    FakeRefresh() { startTimer (10); }
    ~FakeRefresh() override { stopTimer(); }
    void pause() { stopTimer(); }

    void timerCallback() override
    {
        if (refresh == nullptr)
            return;

        inRefresh = true;
        refresh->refreshed();
        inRefresh = false;
        ++refreshes;
    }

    std::unique_ptr<AlignedTimer::DisplayRefresh> refresh = std::make_unique<AlignedTimer::DisplayRefresh>();
    bool inRefresh = false;
    int refreshes = 0;
};

TEST (AlignedTimer, WhileAWindowRefreshesTheTimersRunInItsRefreshesAndAfterwardsOnTheirOwn)
{
    FakeRefresh window;
    ovftest::pumpMessagesUntil ([&] { return window.refreshes >= 1; });

    RecordingTimer phase;
    int fromRefresh = 0, fromClock = 0;
    phase.onCall = [&] { ++(window.inRefresh ? fromRefresh : fromClock); };
    phase.startTimer (30);

    // A message thread held up for longer than the backstop (a loaded
    // machine) lets the clock serve a call now and then, as it should.
    ovftest::pumpMessagesUntil ([&] { return fromRefresh >= 8; });
    EXPECT_LE (fromClock * 4, fromRefresh);

    // Refreshes that stop (a window hidden by the host) leave the timers running.
    window.pause();
    ovftest::pumpMessagesUntil ([&] { return fromClock >= 4; });

    // So does the window going while it refreshes.
    FakeRefresh other;
    phase.onCall = [&] { ++(other.inRefresh ? fromRefresh : fromClock); };
    fromRefresh = fromClock = 0;
    ovftest::pumpMessagesUntil ([&] { return fromRefresh >= 2; });
    other.refresh.reset();
    ovftest::pumpMessagesUntil ([&] { return fromClock >= 4; });
    phase.stopTimer();

    // However late a refresh serves a call, the calls keep the period's pace.
    const auto span = phase.calls.back() - phase.calls.front();
    EXPECT_LE ((double) phase.calls.size(), span / 30.0 + 2.0);
}

} // namespace
} // namespace ovf
