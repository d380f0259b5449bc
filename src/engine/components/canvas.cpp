/*
 * Resolves the camera and the sorting canvas at the time of each call. The camera is kept as a
 * reference to its node and looked up again on use, so removing the node yields null.
 */
#include "engine/components/canvas.h"

#include "engine/components/camera.h"
#include "engine/node.h"

namespace engine {

Camera* Canvas::GetWorldCamera() const {
    const Node* node = m_WorldCamera.Get();
    return node != nullptr ? node->GetComponent<Camera>() : nullptr;
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = camera != nullptr ? &camera->GetNode() : nullptr;
}

const Canvas* Canvas::FindSortingCanvas(const Node& node) {
    const Canvas* outermost = nullptr;
    for (const Node* current = &node; current != nullptr; current = current->GetParent()) {
        const Canvas* canvas = current->GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->IsEnabled()) continue;
        // The climb ends at the first override; until then each enabled canvas replaces the one
        // below it, leaving the outermost.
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
