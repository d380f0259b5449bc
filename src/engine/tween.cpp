/*
 * Turns elapsed time into one animated value. Goto subtracts the delay, calls the start function
 * once, renders, and on reaching the length marks the tween finished and runs the completion
 * callback. Finished and killed are both final states. The start and apply functions may kill the
 * tween, so Goto checks activity again after each.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/tween_sequence.h"

namespace engine {

Tween::Tween(float duration, StartFunction start, ApplyFunction apply)
    : m_Duration(std::max(duration, 0.0f)), m_Start(std::move(start)), m_Apply(std::move(apply)) {}

Tween::~Tween() {
    Unlink();
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    m_Ease = ease;
    m_Overshoot = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_Delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(Node& node) {
    Unlink();
    m_Link = &node;
    // Needs a shared_ptr that already owns the tween, so linking can't happen in the constructor.
    // Being weak, it doesn't let the node's listener keep the tween alive.
    std::weak_ptr<Tween> self = weak_from_this();
    m_LinkListener = node.AddDestroyListener([self](Node&) {
        if (auto tween = self.lock()) {
            // The listener is being called right now; clearing its id keeps Unlink from removing
            // it from the node mid-call.
            tween->m_LinkListener = 0;
            tween->Kill(false);
        }
    });
    return *this;
}

void Tween::Unlink() {
    if (m_LinkListener != 0) {
        if (Node* node = m_Link.Get()) node->RemoveDestroyListener(m_LinkListener);
    }
    m_LinkListener = 0;
    m_Link = Node::Ref();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        Goto(m_Delay + GetLength());
        // A tween that reached its end stays finished rather than killed, and its parent sequence
        // is left running.
        if (!IsActive()) return;
    }
    // Set before the calls below: a sequence and its parts kill each other, and this flag ends the
    // recursion.
    m_Killed = true;
    Unlink();
    OnKilled();
    if (auto parent = m_Parent.lock()) parent->Kill(false);
}

bool Tween::Goto(float elapsed) {
    if (!IsActive()) return true;
    m_Elapsed = std::max(elapsed, m_Elapsed);
    const float time = m_Elapsed - m_Delay;
    if (time < 0.0f) return false;
    if (!m_Started) {
        m_Started = true;
        OnStart();
        if (!IsActive()) return true;
    }
    const float length = GetLength();
    Render(std::min(time, length));
    if (!IsActive()) return true;
    if (time < length) return false;
    // Set before the callback, so a Kill from inside it does nothing.
    m_Finished = true;
    Unlink();
    if (m_OnComplete) {
        const auto callback = std::move(m_OnComplete);
        callback();
    }
    return true;
}

void Tween::OnStart() {
    if (m_Start) m_Start();
}

void Tween::Render(float time) {
    if (!m_Apply) return;
    // At 0.25 s of 1 s progress is 0.25, which OutQuad turns into 0.4375. A zero duration shows
    // the end at once instead of dividing by zero.
    const float progress = m_Duration > 0.0f ? time / m_Duration : 1.0f;
    m_Apply(EvaluateEase(m_Ease, progress, m_Overshoot));
}

}  // namespace engine
