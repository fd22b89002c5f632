#pragma once
// Plays a model's clips on its node hierarchy: by name (Play, CrossFade) or chosen by
// parameters ("speed", "grounded") through a locomotion rule (idle, walk, run, jump).
// Clips loop unless asked otherwise; a cross-fade blends the outgoing pose out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationClip.h"

namespace platform {

class GameObject;

class Animator : public Component {
 public:
  TIDECROSS_CLONEABLE(Animator)
  Animator() = default;
  Animator(const Animator& other);

  // Which clip the parameters pick; empty names are skipped.
  struct Locomotion {
    std::string idle, walk, run, jump;
    float walkSpeed = 0.1f;  // "speed" at or above this walks
    float runSpeed = 3.0f;   // and at or above this runs
    float fadeSeconds = 0.2f;
  };

  void AddClip(std::shared_ptr<AnimationClip> clip);
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts a clip at once; false (nothing changes) for an unknown name.
  bool Play(const std::string& name, bool loop = true);
  // Blends from the current pose to the clip over seconds.
  bool CrossFade(const std::string& name, float seconds, bool loop = true);
  const std::string& CurrentClip() const { return current_.name; }
  float CurrentTime() const { return current_.time; }

  float speed = 1.0f;  // playback rate
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetLocomotion(Locomotion rule) {
    locomotion_ = std::move(rule);
    useLocomotion_ = true;
  }

  // Advances by dt seconds and poses the nodes (Update does this with the frame delta).
  void Evaluate(float dt);
  void Update() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    bool loop = true;
  };
  void Advance(State& state, float dt) const;
  void ApplyLocomotion();
  GameObject* Target(const std::string& name);

  std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
  std::map<std::string, float> floats_;
  std::map<std::string, bool> bools_;
  std::map<std::string, Ref<GameObject>> targets_;
  State current_;
  State previous_;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  Locomotion locomotion_;
  bool useLocomotion_ = false;
};

}  // namespace platform
