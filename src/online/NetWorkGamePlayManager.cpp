#include "online/NetWorkGamePlayManager.h"

#include <algorithm>
#include <vector>

#include "foundation/ConfirmationPanel.h"
#include "foundation/MessageBox.h"
#include "foundation/PlayTypeManager.h"
#include "gameplay/GamePlayManager.h"
#include "online/CarNetworkSync.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

namespace {

platform::netview::NetworkService* Network() {
  return platform::FindService<platform::netview::NetworkService>();
}

}  // namespace

void NetWorkGamePlayManager::Start() {
  platform::netview::NetworkService* network = Network();
  const PlayTypeManager* play = PlayTypeManager::Instance();
  if (network == nullptr || !network->Client().InRoom() || play == nullptr ||
      play->CurrentPlayType() != Playtype::OnlineType) {
    platform::Destroy(this);  // offline play: a later disconnect shows nothing
    return;
  }
  listening_ = &network->Client();
  listening_->AddListener(this);
}

void NetWorkGamePlayManager::OnDestroy() {
  if (listening_ != nullptr) listening_->RemoveListener(this);
  listening_ = nullptr;
}

void NetWorkGamePlayManager::OnDisconnected(platform::net::DisconnectCause) {
  if (rejoining_) return;  // the rejoin's own reconnect failed: OnJoinRoomFailed answers
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(kDisconnectEvent);
  ShowLost();
}

void NetWorkGamePlayManager::ShowLost() {
  if (ConfirmationPanel* question = ConfirmationPanel::Instance()) {
    question->ShowConfirmationPanel(
        kMessageKey, kExitKey, kRejoinKey, [this] { Exit(); }, [this] { RejoinRoom(); });
    return;
  }
  ShowRejoinFailed();  // no question in this run: the message's one way on
}

void NetWorkGamePlayManager::ShowRejoinFailed() {
  if (MessageBox* message = MessageBox::Instance())
    message->ShowTextMessageWith(kMessageKey, kExitKey, [this] { Exit(); });
  else
    platform::Log::Error("{}: no message box to show the lost connection", kMessageKey);
}

void NetWorkGamePlayManager::Exit() {
  if (GamePlayManager* level = GamePlayManager::Instance()) level->ExitFromGamePlay();
}

void NetWorkGamePlayManager::RejoinRoom() {
  if (listening_ == nullptr) return;
  rejoining_ = listening_->ReconnectAndRejoin();
  if (!rejoining_) ShowRejoinFailed();
}

void NetWorkGamePlayManager::OnJoinedRoom() {
  if (!rejoining_) return;
  rejoining_ = false;
  KeepOneCar();
}

void NetWorkGamePlayManager::OnJoinRoomFailed(platform::net::ErrorCode, const std::string& message) {
  if (!rejoining_) return;
  rejoining_ = false;
  platform::Log::Warning("Rejoining the room failed: {}", message);
  ShowRejoinFailed();
}

// The player's networked cars the room kept: the level's current car stays when it is one of
// them, else the first of them becomes the player's; every other car goes (one made locally
// while away too), and with none kept the level makes a new one.
void NetWorkGamePlayManager::KeepOneCar() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (level == nullptr) return;
  platform::GameObject* current = level->CurrentCar();
  std::vector<platform::GameObject*> mine;
  for (CarNetworkSync* car : platform::FindObjectsOfType<CarNetworkSync>(true)) {
    const auto* view = car->gameObject().GetComponent<platform::netview::NetworkView>();
    if (view != nullptr && view->ViewId() != 0 && view->IsMine()) mine.push_back(&car->gameObject());
  }
  platform::GameObject* keep = nullptr;
  if (std::find(mine.begin(), mine.end(), current) != mine.end())
    keep = current;
  else if (!mine.empty())
    keep = mine.front();
  if (current != nullptr && current != keep) platform::Destroy(current);
  for (platform::GameObject* car : mine)
    if (car != keep) platform::Destroy(car);
  if (keep == nullptr)
    level->CreateCarPlayerCar();
  else if (keep != current)
    level->UseCar(*keep);
}

}  // namespace TeamplateGame
