/*
 * Builds tweens from pairs of closures and steps them from one list. Each factory method makes a
 * start closure that reads the current value and an apply closure that writes the blend, and Add
 * links the tween to its node and lists it. Update steps the list and afterwards drops entries
 * that are done or now belong to a sequence. Kills only mark tweens, so dead entries can stay
 * listed until the next Update.
 */
#include "engine/tween_manager.h"

#include <algorithm>

#include "engine/components/canvas_group.h"
#include "engine/components/graphic.h"

namespace engine {

namespace {

// Doesn't clamp t, so an OutBack value above 1 carries the result past the target: from 0 to 10 at
// t = 1.088 gives 10.88.
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Start value read when the tween starts, target fixed when it is made.
template <typename Value>
struct Span {
    Value from{};
    Value to{};
};

}  // namespace

TweenManager& TweenManager::Main() {
    static TweenManager manager;
    return manager;
}

std::shared_ptr<Tween> TweenManager::Add(Node& node, float duration, Tween::StartFunction start,
                                         Tween::ApplyFunction apply) {
    auto tween = std::make_shared<Tween>(duration, std::move(start), std::move(apply));
    // Has to follow make_shared, because SetLink takes a weak pointer to the tween itself.
    tween->SetLink(node);
    m_Tweens.push_back({tween, Node::Ref(&node)});
    return tween;
}

std::shared_ptr<Tween> TweenManager::MoveAnchored(Node& node, Vector2 target, float duration) {
    // Shared by both closures: the first fills in from when the delay has passed, the second reads
    // it at every step. Until then from is only a placeholder.
    auto span = std::make_shared<Span<Vector2>>(Span<Vector2>{{}, target});
    Node::Ref ref(&node);
    // The closures use ref without a check. They rely on the link made in Add, which kills the
    // tween when the node is destroyed.
    return Add(
        node, duration, [span, ref] { span->from = ref->GetAnchoredPosition(); },
        [span, ref](float t) { ref->SetAnchoredPosition(Lerp(span->from, span->to, t)); });
}

std::shared_ptr<Tween> TweenManager::Move(Node& node, Vector3 target, float duration) {
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{{}, target});
    Node::Ref ref(&node);
    return Add(
        node, duration, [span, ref] { span->from = ref->GetWorldPosition(); },
        [span, ref](float t) { ref->SetWorldPosition(Vector3::Lerp(span->from, span->to, t)); });
}

std::shared_ptr<Tween> TweenManager::Scale(Node& node, Vector3 target, float duration) {
    auto span = std::make_shared<Span<Vector3>>(Span<Vector3>{{}, target});
    Node::Ref ref(&node);
    return Add(
        node, duration, [span, ref] { span->from = ref->GetLocalScale(); },
        [span, ref](float t) { ref->SetLocalScale(Vector3::Lerp(span->from, span->to, t)); });
}

std::shared_ptr<Tween> TweenManager::Scale(Node& node, float target, float duration) {
    return Scale(node, Vector3{target, target, target}, duration);
}

std::shared_ptr<Tween> TweenManager::Fade(CanvasGroup& group, float alpha, float duration) {
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, alpha});
    // A plain pointer that owns nothing. The link watches the node, not the component, so the
    // group has to live as long as its node while the tween runs.
    CanvasGroup* target = &group;
    return Add(
        group.GetNode(), duration, [span, target] { span->from = target->GetAlpha(); },
        [span, target](float t) { target->SetAlpha(Lerp(span->from, span->to, t)); });
}

std::shared_ptr<Tween> TweenManager::Fade(Graphic& graphic, float alpha, float duration) {
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, alpha});
    Graphic* target = &graphic;
    return Add(
        graphic.GetNode(), duration, [span, target] { span->from = target->GetColor().a; },
        [span, target](float t) {
            // Read afresh at every step, so changes made to red, green or blue meanwhile are kept
            // and only alpha is overwritten.
            Color color = target->GetColor();
            color.a = Lerp(span->from, span->to, t);
            target->SetColor(color);
        });
}

std::shared_ptr<Tween> TweenManager::Rotate(Node& node, float zDegrees, float duration) {
    auto span = std::make_shared<Span<float>>(Span<float>{0.0f, zDegrees});
    Node::Ref ref(&node);
    return Add(
        node, duration, [span, ref] { span->from = ref->GetLocalRotation().ZDegrees(); },
        [span, ref](float t) {
            // Blends plain degrees: a start read as 350 with target 10 passes 180 halfway instead
            // of taking the short way through 0.
            ref->SetLocalRotation(Quaternion::FromZDegrees(Lerp(span->from, span->to, t)));
        });
}

std::shared_ptr<TweenSequence> TweenManager::CreateSequence() {
    auto sequence = std::make_shared<TweenSequence>();
    // A sequence has no node of its own, so KillTweensOf doesn't match its entry; its parts carry
    // their own links.
    m_Tweens.push_back({sequence, Node::Ref()});
    return sequence;
}

void TweenManager::Update(float dt) {
    const std::size_t count = m_Tweens.size();
    // A callback may kill everything (emptying the list) or add tweens (which wait for the next call).
    for (std::size_t i = 0; i < count && i < m_Tweens.size(); ++i) {
        // Copy: a callback may add tweens and move the vector.
        const std::shared_ptr<Tween> tween = m_Tweens[i].tween;
        // A tween appended to a sequence since the last call is still listed here; stepping it too
        // would advance it twice.
        if (!tween->IsNested() && tween->IsActive()) tween->Step(dt);
    }
    // Runs after the loop so that indexes stay valid while callbacks run. A nested tween lives on
    // through the sequence's own pointer.
    std::erase_if(m_Tweens,
                  [](const Entry& entry) { return !entry.tween->IsActive() || entry.tween->IsNested(); });
}

void TweenManager::KillTweensOf(const Node& node) {
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        if (m_Tweens[i].node.Get() == &node) {
            // Holds the tween through its own Kill, even if the list changes meanwhile.
            const std::shared_ptr<Tween> tween = m_Tweens[i].tween;
            tween->Kill(false);
        }
    }
}

void TweenManager::KillAll() {
    // Moved out first, so the kills walk a list nobody else can change, and an Update loop that is
    // under way finds the member empty and stops.
    const auto tweens = std::move(m_Tweens);
    m_Tweens.clear();
    for (const Entry& entry : tweens) entry.tween->Kill(false);
}

std::size_t TweenManager::GetActiveCount() const {
    // Counted rather than taken from the list's size, since killed and nested entries remain until
    // the next Update.
    return static_cast<std::size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const Entry& entry) {
        return entry.tween->IsActive() && !entry.tween->IsNested();
    }));
}

}  // namespace engine
