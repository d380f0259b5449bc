// TweenManager: makes node tweens and sequences and steps them once per frame in creation order.
#pragma once

#include <memory>
#include <vector>

#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "engine/tween_sequence.h"

namespace engine {

class CanvasGroup;
class Graphic;

class TweenManager {
  public:
    // The manager the frame loop steps.
    static TweenManager& Main();

    // Each tween is linked to the node it changes and starts counting at the next Update.
    std::shared_ptr<Tween> MoveAnchored(Node& node, Vector2 target, float duration);
    // To a world (canvas) position.
    std::shared_ptr<Tween> Move(Node& node, Vector3 target, float duration);
    std::shared_ptr<Tween> Scale(Node& node, Vector3 target, float duration);
    std::shared_ptr<Tween> Scale(Node& node, float target, float duration);
    std::shared_ptr<Tween> Fade(CanvasGroup& group, float alpha, float duration);
    // The alpha of the graphic's colour.
    std::shared_ptr<Tween> Fade(Graphic& graphic, float alpha, float duration);
    // Local z rotation, in degrees from the current angle straight to the target (no wrapping).
    std::shared_ptr<Tween> Rotate(Node& node, float zDegrees, float duration);
    std::shared_ptr<TweenSequence> CreateSequence();

    // Steps every live top-level tween by dt in creation order; tweens made during the call start
    // at the next one.
    void Update(float dt);
    // Kills the tweens linked to a node, without callbacks.
    void KillTweensOf(const Node& node);
    void KillAll();
    // Top-level tweens still running.
    std::size_t GetActiveCount() const;

  private:
    std::shared_ptr<Tween> Add(Node& node, float duration, Tween::StartFunction start,
                               Tween::ApplyFunction apply);

    struct Entry {
        std::shared_ptr<Tween> tween;
        Node::Ref node;
    };
    std::vector<Entry> m_Tweens;
};

}  // namespace engine
