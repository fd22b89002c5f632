#pragma once
// The tip under the loading bar: one word-list key after another on the label of its own
// object, changing every `interval` seconds of real time (the game may be paused), starting
// at a tip picked at random so a short load does not always show the first.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class LoadingTip : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LoadingTip)

  std::vector<std::string> tipKeys;
  float interval = 2.5f;

  void Awake() override;
  void Update() override;
  // The key on show (empty without keys).
  const std::string& CurrentKey() const;

 private:
  void Show();

  platform::Ref<platform::ui::Text> label_;
  std::size_t index_ = 0;
  double shownAt_ = 0.0;
};

}  // namespace TeamplateGame
