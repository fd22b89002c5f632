#include "platform/netview/NetworkService.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace platform::netview {

NetworkService::NetworkService()
    : client_(std::make_unique<net::RoomClient>(net::ClientSettings{}, &Engine::Current().GetClock())) {
  settings_.appId = Engine::Current().Config().app.appId;
  pumpSystem_ = Engine::Current().AddSystem(LoopPhase::Systems, [this] { client_->Service(); });
  client_->SetSceneLoader([this](const std::string& scene) { LoadRoomScene(scene); });
}

NetworkService::~NetworkService() {
  if (Engine::Exists()) Engine::Current().RemoveSystem(pumpSystem_);
  client_->Disconnect();
  client_.reset();  // before the embedded server stops
}

bool NetworkService::Connect(std::string& error) {
  if (client_->State() != net::ClientState::Disconnected) {
    error = "already connecting or connected";
    return false;
  }
  const bool hadEmbedded = embedded_ != nullptr;
  net::ClientSettings settings = client_->Settings();
  if (!net::ResolveClientSettings(settings_, embedded_, settings, error)) return false;
  if (embedded_ && !hadEmbedded) Log::Info("Room server started on this machine, port {}", embedded_->Port());
  if (!client_->Connect(settings)) {
    error = "the client could not start connecting";
    return false;
  }
  return true;
}

void NetworkService::SetSceneLoader(std::vector<std::string> scenes,
                                    std::function<void(const std::string&)> loader) {
  scenes_ = {scenes.begin(), scenes.end()};
  loader_ = std::move(loader);
}

void NetworkService::LoadRoomScene(const std::string& scene) {
  if (!loader_) {
    Log::Warning("Room scene '{}' not loaded: no scene loader installed", scene);
    return;
  }
  if (!scenes_.contains(scene)) {
    Log::Warning("Room scene '{}' refused: not an online scene", scene);
    return;
  }
  loader_(scene);
}

}  // namespace platform::netview
