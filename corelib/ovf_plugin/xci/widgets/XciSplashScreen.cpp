/*
 * Hides a splash image after a countdown, on a click or when the tour starts, and keeps it hidden
 * once the day counts as shown. The constructor compares today's day number with the stored one,
 * and a match sets the shown counter to 1. From then on visibilityChanged undoes each attempt to
 * show the component.
 */
#include "XciSplashScreen.h"

#include "../../store/PluginStore.h"
#include "../XciFactoryMap.h"

namespace ovf
{
namespace ovf
{

namespace
{
const XciRegistration<XciSplashScreen> registration ("splash_screen");
const juce::Identifier splashDateSetting ("SPLASH_SCREEN_DATE");
} // namespace

XciSplashScreen::XciSplashScreen (const ObjConfig& buildContext, int dayOfMonth) : XciImage (buildContext)
{
    if (config.messageRouter != nullptr)
    {
        messages = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*config.messageRouter);
        messages->addHandler (MessageNames::notifyTourStarted, [this] (const Msg&) { setVisible (false); });
    }

    startTimer (tickMs);
    countdown = ticksShown;

    const int today = dayOfMonth > 0 ? dayOfMonth : juce::Time::getCurrentTime().getDayOfMonth();

    if (config.store == nullptr)
        return;

    auto& settings = config.store->getGlobalConfig();

    // A missing entry reads as 0, which matches no day of the month, so the first run counts as
    // not yet shown.
    if ((int) settings.getNode().getProperty (splashDateSetting, 0) == today)
        shownToday = 1;
    else
        settings.set (splashDateSetting, today);
}

XciSplashScreen::~XciSplashScreen()
{
    stopTimer();
}

void XciSplashScreen::timerCallback()
{
    // 125 ticks of 40 ms bring the countdown to 0 after about 5 s; the tick after that hides the
    // image.
    if (countdown >= 1)
    {
        --countdown;
        return;
    }

    ++shownToday;
    setVisible (false);
    stopTimer();
    repaint();
}

void XciSplashScreen::visibilityChanged()
{
    // Hiding calls this method again, but isVisible() is false by then, so the recursion ends
    // there.
    if (isVisible() && shownToday > 0)
        setVisible (false);
}

void XciSplashScreen::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
    ++shownToday;
    stopTimer();
}

} // namespace ovf
} // namespace ovf
