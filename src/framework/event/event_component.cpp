/*
 * Delivers event records to handlers kept in one list per event id, at once through FireNow or
 * later through Fire, the queue and Update. Both paths end in Deliver, which walks a list by index
 * and counts nested walks in `delivering`. While that count is above zero, removal blanks a slot
 * instead of erasing it, so positions hold until the outermost walk cleans up.
 */
#include "framework/event/event_component.h"

#include <algorithm>
#include <utility>

namespace framework {

std::size_t EventComponent::Count(int id) const {
    const auto found = m_Handlers.find(id);
    if (found == m_Handlers.end()) return 0;
    const auto& handlers = found->second.handlers;
    // Blanked slots are skipped: with three handlers and one removed mid-delivery, this gives 2
    // while the vector still holds 3.
    return static_cast<std::size_t>(
        std::count_if(handlers.begin(), handlers.end(), [](const EventHandler& h) { return bool(h); }));
}

bool EventComponent::Check(int id, const EventHandler& handler) const {
    // An empty handler compares equal to a blanked slot, so without this test it could be found
    // during a delivery.
    if (!handler) return false;
    const auto found = m_Handlers.find(id);
    if (found == m_Handlers.end()) return false;
    const auto& handlers = found->second.handlers;
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

bool EventComponent::Subscribe(int id, const EventHandler& handler) {
    if (!handler || Check(id, handler)) return false;
    m_Handlers[id].handlers.push_back(handler);
    return true;
}

bool EventComponent::Unsubscribe(int id, const EventHandler& handler) {
    if (!handler) return false;
    const auto found = m_Handlers.find(id);
    if (found == m_Handlers.end()) return false;
    HandlerList& list = found->second;
    const auto at = std::find(list.handlers.begin(), list.handlers.end(), handler);
    if (at == list.handlers.end()) return false;
    Remove(list, at);
    return true;
}

void EventComponent::Remove(HandlerList& list, std::vector<EventHandler>::iterator at) {
    if (list.delivering > 0) {
        *at = EventHandler{};
        list.hasBlanks = true;
    } else {
        list.handlers.erase(at);
    }
}

void EventComponent::Fire(const void* sender, std::unique_ptr<GameEventArgs> e) {
    if (e == nullptr) return;
    m_Queue.push_back(QueuedEvent{sender, std::move(e)});
}

void EventComponent::FireNow(const void* sender, const GameEventArgs& e) {
    Deliver(sender, e);
}

void EventComponent::Deliver(const void* sender, const GameEventArgs& e) {
    const auto found = m_Handlers.find(e.Id());
    if (found == m_Handlers.end()) return;
    HandlerList& list = found->second;
    ++list.delivering;
    // Only the handlers present now; the vector may grow (and move) while a handler runs.
    const std::size_t count = list.handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because the running handler may unsubscribe itself, which blanks its slot, or
        // subscribe another, which may move the vector.
        const EventHandler handler = list.handlers[i];
        if (handler) handler(sender, e);
    }
    // A nested delivery takes the count from 2 to 1 and leaves the blanks; erasing there would
    // shift handlers under the outer loop's index and `count`.
    if (--list.delivering == 0 && list.hasBlanks) {
        std::erase_if(list.handlers, [](const EventHandler& h) { return !h; });
        list.hasBlanks = false;
    }
}

void EventComponent::Update() {
    if (m_Queue.empty()) return;
    // Records fired from now on go to the next Update.
    std::vector<QueuedEvent> batch;
    batch.swap(m_Queue);
    for (QueuedEvent& queued : batch) {
        Deliver(queued.sender, *queued.args);
        queued.args->Clear();
        queued.args.reset();
    }
    // Keep the grown buffer for the next frame when nothing new arrived meanwhile.
    batch.clear();
    if (m_Queue.empty()) m_Queue.swap(batch);
}

void EventComponent::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    Update();
}

void EventComponent::Shutdown() {
    m_Queue.clear();
    for (auto& [id, list] : m_Handlers) {
        if (list.delivering > 0) {
            // Blanked rather than cleared, since a Deliver further up the stack still indexes up
            // to its old `count`.
            std::fill(list.handlers.begin(), list.handlers.end(), EventHandler{});
            list.hasBlanks = true;
        } else {
            list.handlers.clear();
        }
    }
}

}  // namespace framework
