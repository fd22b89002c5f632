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

Result<void> NetworkService::Connect() {
  if (client_->State() != net::ClientState::Disconnected) return Fail("already connecting or connected");
  const bool hadEmbedded = embedded_ != nullptr;
  Result<net::ClientSettings> settings =
      net::ResolveClientSettings(settings_, embedded_, client_->Settings());
  if (!settings) return settings.AsFailure();
  if (embedded_ && !hadEmbedded) Log::Info("Room server started on this machine, port {}", embedded_->Port());
  if (!client_->Connect(*settings)) return Fail("the room client could not start connecting");
  return {};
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
