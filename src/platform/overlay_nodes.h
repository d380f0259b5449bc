// Builds the plain nodes the desktop stand-in of the native service draws: layers, boxes, labels, buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/math_types.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace zorvek {

// Sizes and positions are canvas units (1080 x 1920, y up). Every node gets an Image of its
// colour, so it is drawn and takes the pointer unless said otherwise.
class OverlayNodes {
  public:
    OverlayNodes() = delete;

    // A node over the whole parent.
    static engine::Node& Layer(engine::Node& parent, std::string name, engine::Color color);
    // A box whose centre sits at `position` from the point `anchor` (0..1 of the parent).
    static engine::Node& Box(engine::Node& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, engine::Color color);
    // A centred label over the whole parent; it does not take the pointer.
    static engine::Text& Label(engine::Node& parent, std::string name, std::string text, int fontSize,
                               engine::Color color);
    // A box that calls onClick when clicked, with its caption.
    static engine::Node& Button(engine::Node& parent, std::string name, std::string caption,
                                engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                std::function<void()> onClick);
    // The node and its subtree no longer take the pointer (placeholders that must not cover the game).
    static void LetPointerThrough(engine::Node& node);
};

}  // namespace zorvek
