/*
 * Turns a time into a value by walking sorted keys, then writes that value to one property of the
 * node found by path. The constructor does the sorting that Evaluate depends on. Apply quietly
 * does nothing when the path leads to no node, or when an alpha curve finds neither a group nor a
 * graphic.
 */
#include "engine/components/animation_curve.h"

#include <algorithm>

#include "engine/components/canvas_group.h"
#include "engine/components/graphic.h"
#include "engine/node.h"

namespace engine {

AnimationCurve::AnimationCurve(std::string path, Property property, std::vector<Key> keys)
    : m_Path(std::move(path)), m_Property(property), m_Keys(std::move(keys)) {
    // Keys with equal times keep their given order, which makes a step: with values 0 then 5 at
    // time 1, time 1 yields 0 and any later time starts from 5.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    for (std::size_t i = 1; i < m_Keys.size(); ++i) {
        const Key& a = m_Keys[i - 1];
        const Key& b = m_Keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // Keys (1, 10) and (3, 20) at time 1.5 give 10 + 10 * 0.5 / 2 = 12.5.
            return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return m_Keys.back().value;
}

void AnimationCurve::Apply(Node& root, float time) const {
    Node* target = m_Path.empty() ? &root : root.Find(m_Path);
    if (target == nullptr) return;
    const float value = Evaluate(time);
    switch (m_Property) {
        case Property::Scale:
            target->SetLocalScale({value, value, value});
            break;
        case Property::Alpha:
            if (auto* group = target->GetComponent<CanvasGroup>()) {
                group->SetAlpha(value);
            } else if (auto* graphic = target->GetComponent<Graphic>()) {
                Color color = graphic->GetColor();
                color.a = value;
                graphic->SetColor(color);
            }
            break;
        case Property::PositionX:
            // The other axis is read back and kept, so separate X and Y curves can move the same
            // node.
            target->SetAnchoredPosition({value, target->GetAnchoredPosition().y});
            break;
        case Property::PositionY:
            target->SetAnchoredPosition({target->GetAnchoredPosition().x, value});
            break;
        case Property::Rotation:
            target->SetLocalRotation(Quaternion::FromZDegrees(value));
            break;
    }
}

}  // namespace engine
