/*
 * Turns room events into scene objects and local views into room traffic. Pump runs in the Systems
 * phase: it sends the state of the views this client owns when that is due, then services the
 * client. While loading_ is set, creations, destructions, calls and states are held; OnSceneActive
 * then has Reconcile match views_ to the room and replays them through the same handlers. An entry
 * of views_ can outlive its view, so lookups go through FindView, which gives null for both a dead
 * and a missing one.
 */
#include "platform/netview/NetworkService.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/netview/NetworkView.h"

namespace platform::netview {

namespace {

// A pose from another player: finite numbers and a rotation that can be normalized.
bool ReadPose(const net::NetObject& object, glm::vec3& position, glm::quat& rotation) {
  const auto& p = object.position;
  const auto& r = object.rotation;
  for (float f : p)
    if (!std::isfinite(f)) return false;
  for (float f : r)
    if (!std::isfinite(f)) return false;
  position = {p[0], p[1], p[2]};
  // The array holds x, y, z, w while glm's constructor takes w first: {0, 0, 0, 1} gives the
  // identity.
  rotation = glm::quat(r[3], r[0], r[1], r[2]);
  const float length = glm::length(rotation);
  // A rotation of almost no length has no direction to keep: {0, 0, 0, 0} is refused, while {0, 0,
  // 0, 2} has length 2 and becomes {0, 0, 0, 1}. The negated test also refuses a NaN.
  if (!(length > 1e-3f)) return false;
  rotation /= length;
  return true;
}

}  // namespace

NetworkService::NetworkService()
    : client_(std::make_unique<net::RoomClient>(net::ClientSettings{}, &Engine::Current().GetClock())) {
  settings_.appId = Engine::Current().Config().app.appId;
  // This system, the listener, the scene loader and the sceneLoaded callback all point back at
  // this object, so the destructor has to undo them before the members go.
  pumpSystem_ = Engine::Current().AddSystem(LoopPhase::Systems, [this] { Pump(); });
  client_->AddListener(this);
  client_->SetSceneLoader([this](const std::string& scene) { LoadRoomScene(scene); });
  sceneLoadedListener_ = SceneManager::sceneLoaded.Add([this](Scene& scene) { OnSceneActive(scene); });
}

NetworkService::~NetworkService() {
  if (Engine::Exists()) Engine::Current().RemoveSystem(pumpSystem_);
  SceneManager::sceneLoaded.Remove(sceneLoadedListener_);
  // The listener goes before Disconnect, so that no event raised by it reaches a service already
  // being destroyed.
  client_->RemoveListener(this);
  client_->Disconnect();
  client_.reset();  // before the embedded server stops
}

Result<void> NetworkService::Connect() {
  if (client_->State() != net::ClientState::Disconnected) return Fail("already connecting or connected");
  const bool hadEmbedded = embedded_ != nullptr;
  // embedded_ is handed over to be filled when a server has to be started. Comparing it with
  // hadEmbedded logs the port only on the call that started one, not on a later reconnect.
  Result<net::ClientSettings> settings =
      net::ResolveClientSettings(settings_, embedded_, client_->Settings());
  if (!settings) return settings.AsFailure();
  if (embedded_ && !hadEmbedded) Log::Info("Room server started on this machine, port {}", embedded_->Port());
  if (!client_->Connect(*settings)) return Fail("the room client could not start connecting");
  return {};
}

void NetworkService::SetSceneLoader(std::vector<std::string> scenes, SceneLoader loader) {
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
  loading_ = scene;  // before the loader: a load between frames activates inside it
  if (!loader_(scene)) {
    // Left set, loading_ would keep the handlers holding traffic for a scene that never becomes
    // active.
    loading_.reset();
    Log::Warning("Room scene '{}' did not start loading", scene);
  }
}

void NetworkService::OnSceneActive(Scene& scene) {
  // Other scenes may become active during the load. If a second room load replaced loading_, the
  // first scene no longer matches and the holding goes on until the second is active.
  if (!loading_ || scene.Name() != *loading_) return;
  // Cleared before the replay, because the handlers called below would otherwise put each event
  // straight back into held_.
  loading_.reset();
  Reconcile();
  // Moved out first: a replayed call may start another load, and what is held from then on must go
  // into fresh containers, not into the ones being walked.
  const auto held = std::move(held_);
  auto states = std::move(heldStates_);
  held_.clear();
  heldStates_.clear();
  // Order matters here: an object created and destroyed during the load is made and then dropped.
  // A creation that Reconcile has already covered is skipped by OnInstantiate.
  for (const auto& event : held) {
    if (const auto* object = std::get_if<net::NetObject>(&event)) OnInstantiate(*object);
    if (const auto* viewId = std::get_if<std::int32_t>(&event)) OnDestroy(*viewId);
    if (const auto* call = std::get_if<net::RemoteCallInfo>(&event)) OnRemoteCall(*call);
  }
  // States come last, since OnStateUpdate drops a state whose view does not exist yet.
  for (const auto& [viewId, state] : states) OnStateUpdate(state.first, viewId, state.second);
}

std::int32_t NetworkService::LocalActor() const {
  const net::PlayerInfo* local = client_->InRoom() ? client_->LocalPlayer() : nullptr;
  return local ? local->actor : 0;
}

const net::Array* NetworkService::HeldState(std::int32_t viewId) const {
  auto it = heldStates_.find(viewId);
  return it == heldStates_.end() ? nullptr : &it->second.second;
}

NetworkView* NetworkService::FindView(std::int32_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.Get();
}

bool NetworkService::Register(NetworkView& view) {
  // An id whose view is gone counts as free and its entry is overwritten; registering the same
  // view again succeeds.
  NetworkView* existing = FindView(view.viewId_);
  if (existing != nullptr && existing != &view) {
    Log::Error("View id {} is taken by \"{}\"; \"{}\" stays off the network", view.viewId_,
               existing->gameObject().Name(), view.gameObject().Name());
    return false;
  }
  views_[view.viewId_] = &view;
  return true;
}

void NetworkService::Unregister(NetworkView& view) {
  auto it = views_.find(view.viewId_);
  if (it != views_.end() && (it->second.Get() == &view || !it->second)) views_.erase(it);
  // LocalActor is 0 outside a room, so the test for a nonzero owner keeps an unowned view from
  // matching it.
  if (!view.IsSceneView() && view.owner_ != 0 && view.owner_ == LocalActor()) client_->Destroy(view.viewId_);
}

void NetworkService::Pump() {
  if (client_->InRoom() && client_->SerializationDue()) SerializeViews();
  client_->Service();
}

void NetworkService::SerializeViews() {
  for (const auto& [id, ref] : views_) {
    NetworkView* view = ref.Get();
    if (view == nullptr || !view->IsMine()) continue;
    ViewStream stream;
    // Nothing is sent for a view without live observers or with observers that wrote nothing.
    // Write runs them inside this walk, which needs the current entry to stay in views_ until it
    // returns.
    if (view->Write(stream) && !stream.Values().empty()) client_->SendState(id, stream.TakeValues());
  }
}

GameObject* NetworkService::Instantiate(std::string_view templatePath, glm::vec3 position, glm::quat rotation,
                                        std::uint8_t group, net::Array values) {
  if (!client_->InRoom()) {
    Log::Warning("NetworkInstantiate \"{}\": not in a room", templatePath);
    return nullptr;
  }
  // Checked before the client is asked, so that the room never hears of an object this side cannot
  // build.
  if (!Resources::Has(templatePath)) {
    Log::Error("NetworkInstantiate: no template is registered at \"{}\"", templatePath);
    return nullptr;
  }
  net::NetObject object;
  object.templateName = std::string(templatePath);
  object.position = {position.x, position.y, position.z};
  object.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  object.group = group;
  object.owner = LocalActor();
  // The values are not moved here because the local copy takes them below. An id of 0 means none
  // was free.
  object.viewId = client_->Instantiate(object.templateName, object.position, object.rotation, group, values);
  if (object.viewId == 0) {
    Log::Error("NetworkInstantiate \"{}\": no free view id", templatePath);
    return nullptr;
  }
  object.data = std::move(values);
  GameObject* made = MakeCopy(object);
  if (made == nullptr) client_->Destroy(object.viewId);  // the template failed: undo it for the room
  return made;
}

GameObject* NetworkService::MakeCopy(const net::NetObject& object) {
  glm::vec3 position;
  glm::quat rotation;
  if (!ReadPose(object, position, rotation)) {
    Log::Warning("Room object {} refused: its pose is not finite", object.viewId);
    return nullptr;
  }
  // The callback sets the identity before any Awake, as NetworkView::Awake registers the view
  // under viewId_ and would skip an id of 0. A template without a NetworkView gets one.
  return platform::Instantiate(object.templateName, position, rotation, [&](GameObject& root) {
    NetworkView* view = root.GetComponent<NetworkView>();
    if (view == nullptr) view = root.AddComponent<NetworkView>();
    view->viewId_ = object.viewId;
    view->owner_ = object.owner;
    view->group_ = object.group;
    view->data_ = object.data;
  });
}

void NetworkService::OnJoinedRoom() {
  if (!loading_) Reconcile();  // else once the room's scene is active
}

void NetworkService::OnLeftRoom() {
  // What was held belongs to the room just left and must not be replayed into the next one.
  // loading_ stays, as the scene itself is still on its way.
  held_.clear();
  heldStates_.clear();
}

void NetworkService::OnDisconnected(net::DisconnectCause) { OnLeftRoom(); }

// With views 500, 1001 and 2001 here and objects 2001 and 3001 in the room, 500 stays as a scene
// view, 1001 is dropped, 2001 is kept with the room's owner and 3001 is made.
void NetworkService::Reconcile() {
  const net::RoomState* room = client_->InRoom() ? client_->CurrentRoom() : nullptr;
  if (room == nullptr) return;
  // The ids are copied because the loop erases from views_; each is looked up afresh in case its
  // view has gone meanwhile.
  std::vector<std::int32_t> ids;
  for (const auto& [id, ref] : views_) ids.push_back(id);
  for (std::int32_t id : ids) {
    NetworkView* view = FindView(id);
    if (view == nullptr) {
      views_.erase(id);
    } else if (view->IsSceneView()) {
      continue;
    } else if (auto it = room->objects.find(id); it != room->objects.end()) {
      view->owner_ = it->second.owner;  // the same object: kept, as the room says whose it is
    } else {
      DropLocally(*view);
    }
  }
  for (const auto& [id, object] : room->objects)
    if (FindView(id) == nullptr) MakeCopy(object);
}

void NetworkService::OnInstantiate(const net::NetObject& object) {
  if (loading_) {
    held_.emplace_back(object);
    return;
  }
  // A created object must carry an id from its owner's own range. Scene ids are refused, and so
  // are multiples of kViewsPerActor: with 1000 ids per actor, 2000 is refused whoever owns it.
  if (net::IsSceneViewId(object.viewId) || net::OwnerOfViewId(object.viewId) != object.owner ||
      object.viewId % net::kViewsPerActor == 0) {
    Log::Warning("Room object {} refused: not an id of actor {}", object.viewId, object.owner);
    return;
  }
  if (FindView(object.viewId) != nullptr) return;  // this client holds that object already
  MakeCopy(object);
}

void NetworkService::OnInstantiateFailed(std::int32_t viewId) {
  NetworkView* view = FindView(viewId);
  // Instantiate builds the local object without waiting for the room's answer, so a refusal can
  // find it already in the scene. Only this client's own views are undone.
  if (view == nullptr || view->owner_ != LocalActor()) return;
  Log::Warning("The room refused view {} (\"{}\"): it is undone here", viewId, view->gameObject().Name());
  DropLocally(*view);
}

void NetworkService::DropLocally(NetworkView& view) {
  // Erased here because clearing registered_ makes NetworkView::OnDestroy return before
  // Unregister, which would otherwise erase the entry and tell the room to destroy the object.
  views_.erase(view.viewId_);
  view.registered_ = false;  // the room has no such object: nothing to send
  platform::Destroy(&view.gameObject());
}

void NetworkService::OnDestroy(std::int32_t viewId) {
  if (loading_) {
    held_.emplace_back(viewId);
    return;
  }
  NetworkView* view = FindView(viewId);
  if (view == nullptr || view->IsSceneView()) return;
  DropLocally(*view);
}

void NetworkService::OnRemoteCall(const net::RemoteCallInfo& call) {
  if (loading_) {
    held_.emplace_back(call);
    return;
  }
  NetworkView* view = FindView(call.viewId);
  if (view == nullptr) {
    Log::Debug("Remote call \"{}\" for view {}, which is not here", call.method, call.viewId);
    return;
  }
  view->Dispatch(call.method, call.args, call.sender);
}

void NetworkService::OnStateUpdate(std::int32_t sender, std::int32_t viewId, const net::Array& values) {
  if (loading_) {
    // Each state replaces the one before. The sender is kept with it because ownership is checked
    // only at the replay.
    heldStates_[viewId] = {sender, values};
    return;
  }
  NetworkView* view = FindView(viewId);
  // Only the owner streams a view's state; anything else is dropped.
  if (view == nullptr || view->IsMine() || sender != view->Owner()) return;
  ViewStream stream(values);
  view->Read(stream);
}

GameObject* NetworkInstantiate(std::string_view templatePath, glm::vec3 position, glm::quat rotation,
                               std::uint8_t group, net::Array values) {
  return Service<NetworkService>().Instantiate(templatePath, position, rotation, group, std::move(values));
}

}  // namespace platform::netview
