/*
 * Simulates particles in the node's local space, one step per Update. A step first ages, moves and
 * removes the live particles, then, while playing, emits the bursts and the continuous rate due in
 * that step, so new particles start moving one step later. Play rewinds the clock and the emission
 * carry but keeps live particles, and they go on moving after Stop.
 */
#include "engine/components/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace engine {

void ParticleSystem::Play() {
    m_Playing = true;
    m_Time = 0.0f;
    m_EmitCarry = 0.0f;
}

void ParticleSystem::Stop() {
    m_Playing = false;
}

void ParticleSystem::Emit(int count) {
    const float half = m_Settings.spreadDegrees * 0.5f;
    // Particles beyond maxParticles are dropped, not postponed: Update takes them off the carry
    // all the same.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_Settings.maxParticles; ++i) {
        // 90 degrees is straight up, so a spread of 60 gives directions from 60 to 120.
        const float degrees = 90.0f + Random::Range(-half, half);
        const float radians = degrees * 3.14159265358979f / 180.0f;
        Particle particle;
        particle.velocity = Vector2{std::cos(radians), std::sin(radians)} * m_Settings.startSpeed;
        particle.lifetime = m_Settings.startLifetime;
        particle.size = m_Settings.startSize;
        particle.color = m_Settings.startColor;
        m_Particles.push_back(particle);
    }
}

void ParticleSystem::Update(float dt) {
    for (Particle& particle : m_Particles) {
        particle.age += dt;
        particle.velocity.y -= kGravity * m_GravityMultiplier * dt;
        particle.position = particle.position + particle.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!m_Playing) return;

    const float duration = std::max(m_Settings.duration, 0.0001f);
    const float start = m_Time;
    float end = start + dt;
    // Without looping, the last step is cut at duration, so neither bursts nor rate emit past it.
    if (!m_Settings.loop) end = std::min(end, duration);
    // Bursts due in [start, end), cycle by cycle.
    for (float cycle = std::floor(start / duration) * duration; cycle < end; cycle += duration) {
        for (const Burst& burst : m_Settings.bursts) {
            const float at = cycle + burst.time;
            if (at >= start && at < end) Emit(burst.count);
        }
    }
    // At a rate of 10 and a dt of 0.05 the carry grows by 0.5, so every second step emits one
    // particle.
    m_EmitCarry += m_Settings.rateOverTime * (m_Settings.loop ? dt : end - start);
    // A little slack so that sums of frame times that miss a whole number by rounding still emit.
    const float whole = std::floor(m_EmitCarry + 1e-4f);
    Emit(static_cast<int>(whole));
    m_EmitCarry -= whole;
    m_Time = start + dt;
    if (!m_Settings.loop && m_Time >= duration) m_Playing = false;
}

}  // namespace engine
