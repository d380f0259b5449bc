/*
 * Hands each pointer event of the node to the callback assigned for its kind. The handlers all go
 * through Forward, so an event without a callback is dropped.
 */
#include "ui/custom_event_handler.h"

namespace zorvek {

namespace {

void Forward(const CustomEventHandler::Action& action, const engine::PointerEventData& event) {
    // Calling an empty std::function throws std::bad_function_call, so callers may leave any of
    // the callbacks unset.
    if (action) action(event);
}

}  // namespace

void CustomEventHandler::OnDrag(const engine::PointerEventData& event) {
    Forward(ActionDrag, event);
}

void CustomEventHandler::OnEndDrag(const engine::PointerEventData& event) {
    Forward(ActionEndDrag, event);
}

void CustomEventHandler::OnPointerClick(const engine::PointerEventData& event) {
    Forward(ActionPointerClick, event);
}

void CustomEventHandler::OnPointerDown(const engine::PointerEventData& event) {
    Forward(ActionPointerDown, event);
}

void CustomEventHandler::OnPointerUp(const engine::PointerEventData& event) {
    Forward(ActionPointerUp, event);
}

void CustomEventHandler::OnPointerEnter(const engine::PointerEventData& event) {
    Forward(ActionPointerEnter, event);
}

void CustomEventHandler::OnPointerExit(const engine::PointerEventData& event) {
    Forward(ActionPointerExit, event);
}

}  // namespace zorvek
