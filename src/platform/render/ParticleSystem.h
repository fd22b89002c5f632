#pragma once
// A simple particle emitter (smoke, splashes, a wake): particles born at a rate inside
// a cone along the object's forward, moved by their velocity and gravity, growing or
// shrinking over their life, drawn as soft camera-facing sprites.
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

class ParticleSystem : public Component {
 public:
  TIDECROSS_CLONEABLE(ParticleSystem)
  ParticleSystem();

  std::shared_ptr<Material> material;  // default: a soft round sprite
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;     // particles per second
  float startLifetime = 2.0f;     // seconds
  float startSpeed = 1.0f;        // metres per second along the cone
  glm::vec3 startVelocity{0.0f};  // added to every particle, world space
  float coneAngle = 20.0f;        // degrees around forward
  float gravityModifier = 0.0f;   // times 9.81 m/s² downwards
  float startSize = 0.5f;
  float endSizeMultiplier = 2.0f;  // size over life: from 1 to this
  int maxParticles = 500;

  glm::vec4 StartColor() const { return startColor_; }
  void StartColor(glm::vec4 srgb) { startColor_ = srgb; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances the simulation by dt seconds (Update calls it with the frame's delta).
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }
  float CurrentSize(const Particle& p) const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  glm::vec4 startColor_{1.0f};
  bool playing_ = true;
  float emitDebt_ = 0.0f;
  std::minstd_rand random_{12345u};
};

}  // namespace platform
