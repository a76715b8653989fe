#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace ovf
{

/** Store-listener actions held back while a store node is swapped as a whole.

    Every queue registers with the module's one shared flag. While the flag is
    closed, the slots (Actions) push their events here instead of calling out;
    when the swap is complete the flag reopens and every queue replays, the most
    recently created queue first. Message thread only. */
class ActionsQueue : public juce::ChangeListener
{
public:
    /** Open from module load; closed only while a store node is being swapped.
        One flag serves every plug-in instance in the process. */
    class SharedFlag : public juce::ChangeBroadcaster
    {
    public:
        bool open = true;
    };

    /** A deferred call, run once when the queue replays. */
    class QueueItemType
    {
    public:
        virtual ~QueueItemType() = default;
        virtual void run() = 0;
    };

    /** Calls a slot again with copies of the arguments of the event it held
        back (trees are kept as shared references to the nodes). */
    template <typename Slot, typename... Stored> class QueueItem : public QueueItemType
    {
    public:
        template <typename... Args>
        explicit QueueItem (Slot& slotToCall, Args&&... args) : slot (slotToCall), arguments (args...)
        {
        }

        void run() override
        {
            std::apply ([this] (auto&... stored) { slot.call (stored...); }, arguments);
        }

    private:
        Slot& slot;
        std::tuple<Stored...> arguments;
    };

    ActionsQueue();
    ~ActionsQueue() override;

    static SharedFlag& getSharedFlag();

    void push (std::unique_ptr<QueueItemType> item);
    size_t size() const noexcept { return items.size(); }

    /** Runs the held items, oldest first, until the queue is empty. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    SharedFlag* flag;
    std::deque<std::unique_ptr<QueueItemType>> items;
    bool* destroyedDuringReplay = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ActionsQueue)
};

template <typename Function> class Actions;

/** One callback slot of a binding: the functions registered for one kind of
    tree event, called in registration order.

    A deferrable slot queues its events while the shared flag is closed. A slot
    made without deferral (the audio thread's bindings) never looks at the flag,
    owns no queue and calls out at once; calling allocates nothing. */
template <typename... Args> class Actions<std::function<void (Args...)>>
{
public:
    using Function = std::function<void (Args...)>;

    explicit Actions (bool deferrable = true) : flag (deferrable ? &ActionsQueue::getSharedFlag() : nullptr)
    {
        if (deferrable)
            queue.emplace();
    }

    ~Actions()
    {
        if (destroyedDuringCall != nullptr)
            *destroyedDuringCall = true;
    }

    void add (Function function) { functions.push_back (std::move (function)); }

    void call (Args... args)
    {
        if (flag != nullptr && ! flag->open)
        {
            queue->push (std::make_unique<Item> (*this, args...));
            return;
        }

        // A function may delete the binding that owns this slot (a widget
        // rebuilt by its own callback): stop there instead of touching freed memory.
        bool destroyed = false;
        auto* outer = destroyedDuringCall;
        destroyedDuringCall = &destroyed;

        const auto numFunctions = functions.size();

        for (size_t i = 0; i < numFunctions && i < functions.size(); ++i)
        {
            functions[i](args...);

            if (destroyed)
            {
                if (outer != nullptr)
                    *outer = true;

                return;
            }
        }

        destroyedDuringCall = outer;
    }

    size_t getNumFunctions() const noexcept { return functions.size(); }
    bool isDeferrable() const noexcept { return flag != nullptr; }
    size_t getNumQueued() const noexcept { return queue.has_value() ? queue->size() : 0; }

private:
    using Item = ActionsQueue::QueueItem<Actions, std::decay_t<Args>...>;

    ActionsQueue::SharedFlag* flag;
    std::vector<Function> functions;
    std::optional<ActionsQueue> queue;
    bool* destroyedDuringCall = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Actions)
};

} // namespace ovf
