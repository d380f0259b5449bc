// Canvas: the drawing and sorting root of a UI subtree (sorting order, override sorting, camera).
#pragma once

#include "engine/components/component.h"
#include "engine/node.h"

namespace engine {

class Camera;

class Canvas : public Component {
  public:
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    // The camera the canvas is seen through, while its node exists; none by default.
    Camera* GetWorldCamera() const;
    void SetWorldCamera(Camera* camera);

    // The canvas whose sorting order places a node: the nearest enabled canvas with override sorting
    // on the node or above it, else the outermost enabled canvas above it; none without a canvas.
    static const Canvas* FindSortingCanvas(const Node& node);
    // Sorting order of that canvas, 0 without one.
    static int SortingOrderOf(const Node& node);

  private:
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    Node::Ref m_WorldCamera;
};

}  // namespace engine
