/*
 * Simulates particles on the CPU: each update ages, moves and expires the live ones, then adds the
 * new ones the emission rate has earned. Enabling and disabling only enter or remove the component
 * in the engine's RenderWorld list. Stopping emission leaves particles already born to move and
 * die as usual.
 */
#include "platform/render/ParticleSystem.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = transform();
  const glm::vec3 forward = t.Forward();
  const glm::vec3 right = t.Right();
  const glm::vec3 up = t.Up();
  const float spread = std::tan(glm::radians(coneAngle));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle = unit(random_) * glm::two_pi<float>();
    // The square root spreads directions evenly over the cone's disc; without it they would crowd
    // the axis. A draw of 0.25 gives half the spread.
    const float radius = std::sqrt(unit(random_)) * spread;
    const glm::vec3 dir = glm::normalize(forward + (right * std::cos(angle) + up * std::sin(angle)) * radius);
    Particle p;
    p.position = t.Position();
    p.velocity = dir * startSpeed + startVelocity;
    p.color = startColor_;
    p.lifetime = startLifetime * (0.8f + 0.4f * unit(random_));
    p.size = startSize * (0.8f + 0.4f * unit(random_));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && emissionEnabled) {
    // Fractions carry over: at rate 10 and dt 0.25 the debt is 2.5, so two are emitted and 0.5
    // waits. Particles refused by maxParticles leave the debt too, so no burst follows.
    emitDebt_ += rateOverTime * dt;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  return p.size * (1.0f + (endSizeMultiplier - 1.0f) * life);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::OnEnable() { RenderWorld::Add(Service<RenderWorld>().particles, this); }
void ParticleSystem::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().particles, this); }

}  // namespace platform
