// The framework's event bus: handlers subscribe to event ids; fired records are delivered later.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/event/event_handler.h"
#include "framework/event/game_event_args.h"
#include "framework/framework_component.h"

namespace framework {

// Fire queues a record; Update delivers the queue in firing order, calling the handlers of each
// record's id in subscription order. Handlers may subscribe, unsubscribe and fire while being
// called: a handler removed during a delivery is not called for the rest of it, one added during
// a delivery is called from the next record on, and records fired during Update wait for the
// next Update. A record nobody listens to is dropped. Main thread only.
class EventComponent final : public FrameworkComponent {
  public:
    // Number of handlers subscribed to `id`.
    std::size_t Count(int id) const;
    // Whether `handler` is subscribed to `id`.
    bool Check(int id, const EventHandler& handler) const;
    // False (and nothing changes) for an empty handler or one already subscribed to `id`.
    bool Subscribe(int id, const EventHandler& handler);
    // False (and nothing changes) when `handler` is not subscribed to `id`.
    bool Unsubscribe(int id, const EventHandler& handler);

    // Queues `e` for the next Update; the bus owns it from now on. A null record is ignored.
    void Fire(const void* sender, std::unique_ptr<GameEventArgs> e);
    // Calls the handlers of e.Id() at once; the caller keeps `e`.
    void FireNow(const void* sender, const GameEventArgs& e);

    // Records waiting for the next Update.
    std::size_t QueuedCount() const { return m_Queue.size(); }

    // Delivers every record queued before this call, then drops them.
    void Update();
    // The frame's delivery; the bus keeps no clock.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Drops queued records and every subscription.
    void Shutdown() override;

  private:
    struct HandlerList {
        std::vector<EventHandler> handlers;
        // Deliveries of this id in progress (FireNow inside a handler nests them).
        int delivering = 0;
        // Handlers removed during a delivery are blanked and erased once it ends.
        bool hasBlanks = false;
    };
    struct QueuedEvent {
        const void* sender = nullptr;
        std::unique_ptr<GameEventArgs> args;
    };

    void Deliver(const void* sender, const GameEventArgs& e);
    static void Remove(HandlerList& list, std::vector<EventHandler>::iterator at);

    // Lists are never erased: handlers keep references to them across nested deliveries, and an
    // unordered_map keeps references valid when it grows.
    std::unordered_map<int, HandlerList> m_Handlers;
    std::vector<QueuedEvent> m_Queue;
};

}  // namespace framework
