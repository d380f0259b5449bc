// CustomEventHandler: forwards the pointer events of its node to callbacks that code assigns.
#pragma once

#include <functional>

#include "engine/components/component.h"
#include "engine/input_handlers.h"

namespace zorvek {

// Being a drag handler, it keeps drags that start on its node from reaching a scroll view above.
class CustomEventHandler : public engine::Component,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
  public:
    using Action = std::function<void(const engine::PointerEventData&)>;

    // Each is called with the event when set.
    Action ActionDrag;
    Action ActionEndDrag;
    Action ActionPointerClick;
    Action ActionPointerDown;
    Action ActionPointerUp;
    Action ActionPointerEnter;
    Action ActionPointerExit;

    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
    void OnPointerClick(const engine::PointerEventData& event) override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
};

}  // namespace zorvek
