/*
 * Each layer holds a state index and an unwrapped time. Play sets both and Update advances the
 * time; both then go through ApplyLayer, which maps the time into the state's length and applies
 * its curves. Layers are applied in index order, so where two write the same property the higher
 * one wins.
 */
#include "engine/components/animator.h"

#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

void Animator::SetStates(std::vector<AnimatorState> states) {
    m_States = std::move(states);
    // Old indices may not fit the new list, so all layers are dropped but one, which starts in
    // state 0.
    m_Layers.assign(1, Layer{});
}

bool Animator::HasState(std::string_view name) const {
    for (const AnimatorState& state : m_States) {
        if (state.name == name) return true;
    }
    return false;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int layerIndex = layer < 0 ? 0 : layer;
    for (std::size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i].name != stateName) continue;
        // Layers created on the way to this index start in the first state and are stepped by
        // Update too.
        if (m_Layers.size() <= static_cast<std::size_t>(layerIndex)) m_Layers.resize(layerIndex + 1);
        Layer& target = m_Layers[layerIndex];
        target.state = static_cast<int>(i);
        target.time = normalizedTime * m_States[i].length;
        ApplyLayer(target);
        return true;
    }
    Log::Warning("Animator on '{0}' has no state '{1}'.", GetNode().GetName(), stateName);
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (m_States.empty()) return {};
    const std::size_t index = layer < 0 ? 0u : static_cast<std::size_t>(layer);
    // A layer that does not exist yet reports the first state at time 0.
    const Layer current = index < m_Layers.size() ? m_Layers[index] : Layer{};
    const AnimatorState& state = m_States[current.state];
    const float normalized = state.length > 0.0f ? current.time / state.length : 1.0f;
    return {state.name, state.length, state.loop, normalized};
}

void Animator::ApplyLayer(const Layer& layer) {
    const AnimatorState& state = m_States[layer.state];
    float time = layer.time;
    // With length 2 and time 5, a looping state samples at 1 and any other holds at 2.
    if (state.length > 0.0f) time = state.loop ? std::fmod(time, state.length) : std::min(time, state.length);
    for (const AnimationCurve& curve : state.curves) curve.Apply(GetNode(), time);
}

void Animator::Update(float dt) {
    if (m_States.empty()) return;
    for (Layer& layer : m_Layers) {
        layer.time += dt;
        ApplyLayer(layer);
    }
}

}  // namespace engine
