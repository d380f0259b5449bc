#include "engine/components/canvas.h"

#include "engine/node.h"

namespace engine {

const Canvas* Canvas::FindSortingCanvas(const Node& node) {
    const Canvas* outermost = nullptr;
    for (const Node* current = &node; current != nullptr; current = current->GetParent()) {
        const Canvas* canvas = current->GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->IsEnabled()) continue;
        if (canvas->m_OverrideSorting) return canvas;
        outermost = canvas;
    }
    return outermost;
}

int Canvas::SortingOrderOf(const Node& node) {
    const Canvas* canvas = FindSortingCanvas(node);
    return canvas == nullptr ? 0 : canvas->m_SortingOrder;
}

}  // namespace engine
