// Animator: named states with lengths and property curves, played per layer and stepped by Update(dt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/components/animation_curve.h"
#include "engine/components/component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    // Seconds.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    // Time in state / length (keeps growing past 1 for a state that does not loop).
    float normalizedTime = 0.0f;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
  public:
    // The first state is the one every layer starts in.
    void SetStates(std::vector<AnimatorState> states);
    const std::vector<AnimatorState>& GetStates() const { return m_States; }
    bool HasState(std::string_view name) const;

    // Enters a state at a normalized time and applies its curves at once. Layer -1 means layer 0.
    // An unknown state is reported as a warning and changes nothing.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // The state a layer is in; an empty name when there are no states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void Update(float dt) override;

  private:
    struct Layer {
        int state = 0;
        float time = 0.0f;
    };
    void ApplyLayer(const Layer& layer);

    std::vector<AnimatorState> m_States;
    std::vector<Layer> m_Layers;
};

}  // namespace engine
