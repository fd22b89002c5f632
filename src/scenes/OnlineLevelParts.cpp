#include "scenes/OnlineLevelParts.h"

#include "online/NetWorkGamePlayManager.h"
#include "platform/core/GameObject.h"
#include "scenes/OnlineWidgets.h"

namespace TeamplateGame {

void BuildOnlineLevelParts(platform::GameObject& canvas) {
  platform::GameObject::Create("NetWorkGamePlayManager")->AddComponent<NetWorkGamePlayManager>();
  BuildChat(canvas);
}

}  // namespace TeamplateGame
