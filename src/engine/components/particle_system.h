// ParticleSystem: emits sprite particles from the node (rate and bursts), stepped by Update(dt).
#pragma once

#include <memory>
#include <vector>

#include "engine/components/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    // Gravity of a modifier of 1, in layout units per second squared (9.81 at 100 units per metre).
    static constexpr float kGravity = 981.0f;

    struct Burst {
        // Seconds into each cycle of length duration.
        float time = 0.0f;
        int count = 0;
    };
    // One live particle, in the node's local space.
    struct Particle {
        Vector2 position{};
        Vector2 velocity{};
        float age = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
        Color color{};
    };
    struct Settings {
        float duration = 1.0f;
        bool loop = false;
        float startLifetime = 1.0f;
        float startSpeed = 200.0f;
        float startSize = 20.0f;
        Color startColor{};
        // Particles per second while emitting.
        float rateOverTime = 0.0f;
        std::vector<Burst> bursts;
        // Directions spread evenly around straight up over this many degrees (360 = all around).
        float spreadDegrees = 360.0f;
        int maxParticles = 100;
    };

    const Settings& GetSettings() const { return m_Settings; }
    void SetSettings(Settings settings) { m_Settings = std::move(settings); }
    float GetGravityModifierMultiplier() const { return m_GravityMultiplier; }
    void SetGravityModifierMultiplier(float value) { m_GravityMultiplier = value; }
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Restarts the cycle and emits from the next Update.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { m_Particles.clear(); }
    // Emitting (a non-looping system stops by itself after its duration).
    bool IsPlaying() const { return m_Playing; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    const std::vector<Particle>& GetParticles() const { return m_Particles; }

    void Update(float dt) override;

  private:
    void Emit(int count);

    Settings m_Settings;
    float m_GravityMultiplier = 0.0f;
    std::shared_ptr<Sprite> m_Sprite;
    int m_SortingOrder = 0;
    bool m_Playing = false;
    float m_Time = 0.0f;
    float m_EmitCarry = 0.0f;
    std::vector<Particle> m_Particles;
};

}  // namespace engine
