#pragma once

#include "../../interthread/AutoMessageHandler.h"
#include "XciImage.h"

#include <memory>

namespace ovf
{
namespace ovf
{

/** An image that shows itself for about five seconds, at most once per day
    of the month, and hides when clicked or when the guided tour starts. Only
    the day number is stored ("SPLASH_SCREEN_DATE" in the settings), so the same
    day of a later month counts as already shown. */
class XciSplashScreen : public XciImage, private juce::Timer
{
public:
    static constexpr int tickMs = 40;
    static constexpr int ticksShown = 125;

    /** dayOfMonth: today's, or 0 to read the local clock. */
    explicit XciSplashScreen (const ObjConfig& config, int dayOfMonth = 0);
    ~XciSplashScreen() override;

    void visibilityChanged() override;
    void mouseUp (const juce::MouseEvent& event) override;

    int getShownTodayCount() const noexcept { return shownToday; }
    int getCountdown() const noexcept { return countdown; }

    /** One 40 ms tick, as the timer runs it. */
    void tick() { timerCallback(); }

private:
    void timerCallback() override;

    int shownToday = 0;
    int countdown = ticksShown;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciSplashScreen)
};

} // namespace ovf
} // namespace ovf
