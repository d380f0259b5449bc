// Tween: one value animated over time with delay, ease and completion callback, tied to a node.
#pragma once

#include <functional>
#include <memory>

#include "engine/node.h"
#include "engine/tween_ease.h"

namespace engine {

class TweenSequence;

// Made by TweenManager (or appended to a TweenSequence), which steps it. The start value is read
// when the delay has passed. A tween dies with its linked node: no further change and no callback.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    // Reads the start value; apply writes the value at an eased progress 0..1.
    using StartFunction = std::function<void()>;
    using ApplyFunction = std::function<void(float easedProgress)>;

    Tween(float duration, StartFunction start, ApplyFunction apply);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Default ease: OutQuad.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);
    // Kills the tween when the node is destroyed.
    Tween& SetLink(Node& node);

    // Stops the tween; with complete it first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);
    // Neither finished nor killed.
    bool IsActive() const { return !m_Finished && !m_Killed; }
    bool IsComplete() const { return m_Finished && !m_Killed; }
    // Part of a sequence (stepped by it, not by the manager).
    bool IsNested() const { return !m_Parent.expired(); }
    float GetDelay() const { return m_Delay; }
    // Seconds from the end of the delay to the end.
    virtual float GetLength() const { return m_Duration; }

    // Moves to a time since the tween was started (delay included; never backwards); true once done.
    bool Goto(float elapsed);
    bool Step(float dt) { return Goto(m_Elapsed + dt); }

  protected:
    virtual void OnStart();
    // Shows the state at a time after the delay, 0..GetLength().
    virtual void Render(float time);
    virtual void OnKilled() {}

  private:
    friend class TweenSequence;
    void Unlink();

    float m_Duration = 0.0f;
    StartFunction m_Start;
    ApplyFunction m_Apply;
    Ease m_Ease = Ease::OutQuad;
    float m_Overshoot = kDefaultOvershoot;
    float m_Delay = 0.0f;
    float m_Elapsed = 0.0f;
    bool m_Started = false;
    bool m_Finished = false;
    bool m_Killed = false;
    std::function<void()> m_OnComplete;
    Node::Ref m_Link;
    int m_LinkListener = 0;
    std::weak_ptr<TweenSequence> m_Parent;
};

}  // namespace engine
