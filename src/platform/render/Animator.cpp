/*
 * Turns clips and parameters into node transforms. Evaluate first lets the locomotion rule switch
 * clips, then advances the current and outgoing states, and finally samples their channels onto
 * the nodes that Target finds. Play and CrossFade just replace the states, so the nodes move at
 * the next Evaluate.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

// A clone keeps the clips and parameters but finds its own nodes.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      clips_(other.clips_),
      floats_(other.floats_),
      bools_(other.bools_),
      current_(other.current_),
      locomotion_(other.locomotion_),
      useLocomotion_(other.useLocomotion_) {}

void Animator::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

bool Animator::Play(const std::string& name, bool loop) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  current_ = State{name, it->second, 0.0f, loop};
  previous_ = {};
  fadeDuration_ = 0.0f;
  return true;
}

// Asking for the clip already playing changes nothing, so this can be called every frame without
// restarting it. A fade begun during another drops the older outgoing clip, since previous_ holds
// just one state.
bool Animator::CrossFade(const std::string& name, float seconds, bool loop) {
  if (name == current_.name) return clips_.count(name) != 0;
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  previous_ = current_;
  current_ = State{name, it->second, 0.0f, loop};
  fadeDuration_ = std::max(seconds, 0.0f);
  fadeElapsed_ = 0.0f;
  return true;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::ApplyLocomotion() {
  const float moving = GetFloat("speed");
  // A character that never sets "grounded" counts as standing on the ground.
  const bool grounded = bools_.count("grounded") == 0 || GetBool("grounded");
  const std::string* pick = &locomotion_.idle;
  // A missing clip falls through to the next choice: at speed 3.5 with no run clip, the walk clip
  // is picked, and without a jump clip an airborne character keeps its ground clip.
  if (!grounded && !locomotion_.jump.empty())
    pick = &locomotion_.jump;
  else if (moving >= locomotion_.runSpeed && !locomotion_.run.empty())
    pick = &locomotion_.run;
  else if (moving >= locomotion_.walkSpeed && !locomotion_.walk.empty())
    pick = &locomotion_.walk;
  if (pick->empty() || *pick == current_.name) return;
  // Jump plays once and Advance then holds its last frame until the parameters pick another clip.
  const bool loop = pick != &locomotion_.jump;
  if (current_.clip)
    CrossFade(*pick, locomotion_.fadeSeconds, loop);
  else
    Play(*pick, loop);
}

void Animator::Advance(State& state, float dt) const {
  if (!state.clip) return;
  state.time += dt * speed;
  const float length = state.clip->length;
  if (length <= 0.0f) {
    state.time = 0.0f;
  } else if (state.loop) {
    state.time = std::fmod(state.time, length);
    // fmod keeps the sign, so with a negative speed -0.2 s in a 1 s clip wraps to 0.8 s.
    if (state.time < 0.0f) state.time += length;
  } else {
    state.time = std::clamp(state.time, 0.0f, length);
  }
}

// Caches the node found for each name. A failed search leaves the Ref empty, so the next call
// searches the hierarchy again.
GameObject* Animator::Target(const std::string& name) {
  Ref<GameObject>& ref = targets_[name];
  if (!ref) {
    Transform* found = gameObject().Name() == name ? &transform() : transform().FindDeep(name);
    if (found) ref = Ref<GameObject>(&found->gameObject());
  }
  return ref.Get();
}

void Animator::Evaluate(float dt) {
  if (useLocomotion_) ApplyLocomotion();
  if (!current_.clip) return;
  Advance(current_, dt);
  float blend = 1.0f;  // weight of the current clip
  if (previous_.clip && fadeDuration_ > 0.0f) {
    Advance(previous_, dt);
    // The fade runs on plain dt, unaffected by speed: 0.05 s into a 0.2 s fade gives the current
    // clip a weight of 0.25.
    fadeElapsed_ += dt;
    blend = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    if (blend >= 1.0f) previous_ = {};
  }
  // The outgoing clip's pose first, then the current one blended over it.
  struct Layer {
    const State* state;
    float weight;
  };
  // The outgoing pose is written at full weight, then the current one is mixed over it. Nodes that
  // only the current clip moves are mixed from the pose they already hold.
  const Layer layers[2] = {{&previous_, 1.0f}, {&current_, blend}};
  for (const Layer& layer : layers) {
    if (!layer.state->clip) continue;
    const float weight = layer.state == &current_ && !previous_.clip ? 1.0f : layer.weight;
    for (const AnimationChannel& channel : layer.state->clip->channels) {
      GameObject* target = Target(channel.target);
      if (target == nullptr) continue;
      float v[64] = {};
      // Sample writes Stride() floats, so a wider track would overrun v.
      if (channel.Stride() > 64) continue;
      channel.Sample(layer.state->time, v);
      Transform& t = target->transform();
      switch (channel.path) {
        case AnimationPath::Translation:
          t.LocalPosition(glm::mix(t.LocalPosition(), glm::vec3(v[0], v[1], v[2]), weight));
          break;
        case AnimationPath::Scale:
          t.LocalScale(glm::mix(t.LocalScale(), glm::vec3(v[0], v[1], v[2]), weight));
          break;
        case AnimationPath::Rotation:
          t.LocalRotation(
              glm::slerp(t.LocalRotation(), glm::normalize(glm::quat(v[3], v[0], v[1], v[2])), weight));
          break;
        case AnimationPath::Weights:
          // Clip weights run 0..1 while the renderer is given percentages, hence the factor 100.
          if (auto* skinned = target->GetComponent<SkinnedMeshRenderer>())
            for (int i = 0; i < channel.Stride(); ++i)
              skinned->SetBlendShapeWeight(i,
                                           glm::mix(skinned->GetBlendShapeWeight(i), v[i] * 100.0f, weight));
          break;
      }
    }
  }
}

void Animator::Update() { Evaluate(Time::DeltaTime()); }

}  // namespace platform
