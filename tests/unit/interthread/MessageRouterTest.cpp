/*
 * Handlers here subscribe to a MessageRouter under ids that the router assigns to names, and a
 * dispatch calls them before it returns. The tests can therefore compare a shared log straight
 * after each dispatch, which shows both who was called and in what order. AutoMessageHandler ties
 * subscriptions to its own lifetime, while MessageRouterProxy passes subscriptions on to a router
 * and can withdraw its own in one call. Logs are declared before the handlers that refer to them,
 * so they outlive them.
 */
#include <ovf_plugin/interthread/AutoMessageHandler.h>
#include <ovf_plugin/interthread/MessageRouter.h>
#include <ovf_plugin/interthread/MessageRouterProxy.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ovf::AutoMessageHandler;
using ovf::MessageRouter;
using ovf::MessageRouterProxy;
using ovf::Msg;

/** Appends its name to a shared log and runs an optional action. */
struct LoggingHandler : ovf::OvfMessageHandler
{
    LoggingHandler (std::string nameToLog, std::vector<std::string>& logToUse)
        : name (std::move (nameToLog)), log (logToUse)
    {
    }

    void handleMessage (const Msg&) override
    {
        // Logged before the action runs, so the log keeps the order of delivery even when the
        // action changes the subscriptions.
        log.push_back (name);

        // Calling an empty std::function would throw, and most handlers in these tests have no
        // action.
        if (action)
            action();
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> action;
};

TEST (MessageRouter, DeliversToCatchAllHandlersFirstThenInSubscriptionOrder)
{
    MessageRouter router;
    std::vector<std::string> log;
    LoggingHandler second ("second", log), first ("first", log), catchAll ("catch-all", log),
        other ("other", log);

    const int id = router.getMessageId ("notify/play_tour");
    // The names run against the order of subscription, so a router that sorted its handlers would
    // fail the comparison.
    router.addHandler (id, &second);
    router.addHandler (id, &first);
    router.addHandler (id, &second); // listed twice: called twice
    router.addHandler (router.getMessageId ("notify/show_about"), &other);
    // Subscribed last, yet expected first in the log.
    router.addCatchAllHandler (&catchAll);

    router.dispatch ("notify/play_tour");
    EXPECT_EQ (log, (std::vector<std::string> {"catch-all", "second", "first", "second"}));

    log.clear();
    // Takes no id and must drop both entries of this handler; if one were left, "second" would
    // still appear below.
    router.removeHandler (&second);
    router.removeHandler (&catchAll);
    router.dispatch (Msg {id, {}});
    EXPECT_EQ (log, (std::vector<std::string> {"first"}));
}

TEST (MessageRouter, HandlersChangedDuringDeliveryTakeEffectAtOnceForRemovalsAndNextTimeForAdditions)
{
    MessageRouter router;
    std::vector<std::string> log;
    LoggingHandler remover ("remover", log), adder ("adder", log), added ("added", log);
    // Held by pointer so that it can be destroyed in the middle of a delivery.
    auto doomed = std::make_unique<LoggingHandler> ("doomed", log);

    const int id = router.getMessageId ("notify/refresh_presets");
    // The order matters: doomed comes after remover, so it is still due when it is destroyed, and
    // adder comes last, so a handler appended during delivery would be next in line if the loop
    // took it up.
    router.addHandler (id, &remover);
    router.addHandler (id, doomed.get());
    router.addHandler (id, &adder);

    // Like a window that closes, and so destroys a subscribed child, on a message.
    remover.action = [&]
    {
        router.removeHandler (doomed.get());
        doomed.reset();
    };
    adder.action = [&] { router.addHandler (id, &added); };

    router.dispatch (Msg {id, {}});
    EXPECT_EQ (log, (std::vector<std::string> {"remover", "adder"}));

    log.clear();
    // Without clearing the actions, remover would pass the now null pointer to removeHandler and
    // adder would subscribe added a second time.
    remover.action = nullptr;
    adder.action = nullptr;
    router.dispatch (Msg {id, {}});
    EXPECT_EQ (log, (std::vector<std::string> {"remover", "adder", "added"}));
}

TEST (MessageRouter, ResolvesNamesPerInstanceFromZero)
{
    MessageRouter one, two;

    // Ids are given out in the order in which names are first asked for, and asking again returns
    // the same id.
    EXPECT_EQ (one.getMessageId ("notify/error"), 0);
    EXPECT_EQ (one.getMessageId ("notify/notice"), 1);
    EXPECT_EQ (one.getMessageId ("notify/error"), 0);

    // Asked for in the opposite order, so the same names get swapped ids. An id is meaningful just
    // for the router that gave it.
    EXPECT_EQ (two.getMessageId ("notify/notice"), 0);
    EXPECT_EQ (two.getMessageId ("notify/error"), 1);

    EXPECT_EQ (one.getMessageName (1), "notify/notice");
    EXPECT_EQ (two.getMessageName (1), "notify/error");
    // An id that was never given out yields an empty name.
    EXPECT_EQ (two.getMessageName (7), juce::String());
}

TEST (MessageRouter, AnIdKnowsItHasHandlersOnceSubscribedOrDispatched)
{
    MessageRouter router;
    std::vector<std::string> log;
    LoggingHandler handler ("handler", log);

    const int settings = router.getMessageId (ovf::MessageNames::notifyShowSettings);
    EXPECT_FALSE (router.hasHandler (settings));

    router.dispatch (Msg {settings, {}}); // reaches nobody, and says nothing
    // Turns true although nobody is subscribed, because the id has been dispatched once. Use
    // isSubscribed to ask about a particular handler.
    EXPECT_TRUE (router.hasHandler (settings));
    EXPECT_TRUE (log.empty());

    const int about = router.getMessageId (ovf::MessageNames::notifyShowAbout);
    router.addHandler (about, &handler);
    router.removeHandler (&handler);
    // Stays true after the last handler has gone, while isSubscribed follows the removal.
    EXPECT_TRUE (router.hasHandler (about));
    EXPECT_FALSE (router.isSubscribed (about, &handler));
}

TEST (MessageRouter, ErrorsAndNoticesGoOutUnderTheirNamesWithTheTextAsPayload)
{
    MessageRouter router;
    std::vector<std::pair<std::string, juce::String>> received;
    AutoMessageHandler<MessageRouter> handler (router);

    // One handler object serves both names. Each lambda copies its name, as the loop variable has
    // moved on by the time a message arrives.
    for (auto* name : {ovf::MessageNames::notifyError, ovf::MessageNames::notifyNotice})
        handler.addHandler (name,
                            [&received, name] (const Msg& m) {
                                received.push_back ({name, m.payload.toString()});
                            });

    ovf::postErrorMessage (router, "disk full");
    ovf::postNoticeMessage (router, "saved");

    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (received[0], (std::pair<std::string, juce::String> {"notify/error", "disk full"}));
    EXPECT_EQ (received[1], (std::pair<std::string, juce::String> {"notify/notice", "saved"}));
}

TEST (AutoMessageHandler, RunsOnlyTheFunctionOfTheMessageAndUnsubscribesWhenDestroyed)
{
    MessageRouter router;
    std::vector<std::string> log;

    const int tourId = router.getMessageId ("notify/play_tour");
    const int aboutId = router.getMessageId ("notify/show_about");
    // With equal ids the second function would replace the first, and the checks below would prove
    // nothing.
    ASSERT_NE (tourId, aboutId);

    {
        // The inner scope ends this handler's life, so that the dispatches after it can show that
        // destruction unsubscribes all three functions.
        AutoMessageHandler<MessageRouter> handler (router);
        handler.addHandler ("notify/play_tour", [&] (const Msg&) { log.push_back ("tour"); });
        handler.addHandler ("notify/show_about", [&] (const Msg&) { log.push_back ("about"); });
        // Subscribed by a fixed id, without a name lookup. The log below also shows that this id
        // does not collide with the two resolved ones, 0 and 1.
        handler.addHandlerForId (ovf::lfoPositionMessageId, [&] (const Msg& m)
                                 { log.push_back ("lfo " + std::to_string ((double) m.payload)); });

        router.dispatch ("notify/show_about");
        router.dispatch ("notify/play_tour");
        router.dispatch (Msg {ovf::lfoPositionMessageId, 0.5});
        // No function was added for this name, so it must leave no trace in the log.
        router.dispatch ("notify/tour_ended");
        EXPECT_EQ (log, (std::vector<std::string> {"about", "tour", "lfo 0.500000"}));

        // Setting up again replaces the function rather than adding a second call.
        log.clear();
        handler.addHandler ("notify/play_tour", [&] (const Msg&) { log.push_back ("tour again"); });
        router.dispatch ("notify/play_tour");
        EXPECT_EQ (log, (std::vector<std::string> {"tour again"}));
    }

    log.clear();
    router.dispatch ("notify/play_tour");
    router.dispatch (Msg {ovf::lfoPositionMessageId, 0.5});
    EXPECT_TRUE (log.empty());
}

TEST (MessageRouterProxy, RemovingAllHandlersSilencesTheEditorButNotTheProcessorSide)
{
    MessageRouter router;
    std::vector<std::string> log;
    // Copies who, because the parameter is gone when the returned function runs, but refers to
    // log, which lives as long as the test.
    auto refresh = [&log] (std::string who) { return [&log, who] (const Msg&) { log.push_back (who); }; };

    // Subscribes to the router itself and so stands for the processor side, which the proxy must
    // leave alone.
    AutoMessageHandler<MessageRouter> target (router);
    target.addHandler (ovf::MessageNames::notifyRefreshPresets, refresh ("target"));

    MessageRouterProxy proxy (router);
    // Declared after the proxy, so both are destroyed before it and can still unsubscribe through
    // it.
    AutoMessageHandler<MessageRouterProxy> menu (proxy), panel (proxy);
    menu.addHandler (ovf::MessageNames::notifyRefreshPresets, refresh ("menu"));
    menu.addHandler (ovf::MessageNames::notifyPlayTour, refresh ("menu tour"));
    panel.addHandler (ovf::MessageNames::notifyRefreshPresets, refresh ("panel"));

    // A dispatch through the proxy also reaches the handler that is subscribed directly to the
    // router.
    proxy.dispatch (ovf::MessageNames::notifyRefreshPresets);
    EXPECT_EQ (log, (std::vector<std::string> {"target", "menu", "panel"}));

    log.clear();
    // Both widgets still exist at this point, so their silence comes from this call and not from
    // their destructors.
    proxy.removeAllHandlers();
    router.dispatch (ovf::MessageNames::notifyRefreshPresets);
    router.dispatch (ovf::MessageNames::notifyPlayTour);
    EXPECT_EQ (log, (std::vector<std::string> {"target"}));

    // An editor opened again subscribes its widgets afresh.
    log.clear();
    // This widget was given a function for this name before, so replacing the function is not
    // enough: addHandler has to subscribe with the router again.
    menu.addHandler (ovf::MessageNames::notifyPlayTour, refresh ("menu tour"));
    router.dispatch (ovf::MessageNames::notifyPlayTour);
    EXPECT_EQ (log, (std::vector<std::string> {"menu tour"}));
}

TEST (MessageRouterProxy, ForgetsAHandlerRemovedOnItsOwn)
{
    MessageRouter router;
    MessageRouterProxy proxy (router);
    std::vector<std::string> log;
    LoggingHandler handler ("handler", log);
    const int id = router.getMessageId ("notify/modchan");

    proxy.addHandler (id, &handler);
    // Must clear the proxy's own record as well as the router's entry. If the record remained,
    // removeAllHandlers below would remove the same address from the router and end a subscription
    // that the proxy did not make.
    proxy.removeHandler (&handler);
    EXPECT_FALSE (router.isSubscribed (id, &handler));

    // Stands for a processor-side handler that now lives where the widget's was.
    router.addHandler (id, &handler);
    proxy.removeAllHandlers();
    EXPECT_TRUE (router.isSubscribed (id, &handler));
}

} // namespace
