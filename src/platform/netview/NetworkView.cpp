/*
 * Ties a component to a room identity and passes state and remote calls between the service and
 * the object's other components. A view registers once it is both awake and has an id, whichever
 * comes last, and only a registered view unregisters when destroyed. The service then drives Write
 * on the owner's side, and Read and Dispatch for what arrives.
 */
#include "platform/netview/NetworkView.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/netview/NetworkService.h"

namespace platform::netview {

void NetworkView::SetSceneViewId(std::int32_t id) {
  if (!net::IsSceneViewId(id)) {
    Log::Error("NetworkView: scene view id {} is not between 1 and {}", id, net::kViewsPerActor - 1);
    return;
  }
  if (registered_) {
    Log::Error("NetworkView: view {} cannot become {}", viewId_, id);
    return;
  }
  viewId_ = id;
  // Before Awake the id is only stored, and Awake registers it.
  if (awake_) registered_ = Service<NetworkService>().Register(*this);
}

std::int32_t NetworkView::Owner() const {
  if (!IsSceneView()) return owner_;
  NetworkService* service = FindService<NetworkService>();
  const net::RoomState* room = service ? service->Client().CurrentRoom() : nullptr;
  return room ? room->master : 0;
}

bool NetworkView::IsMine() const {
  NetworkService* service = FindService<NetworkService>();
  if (service == nullptr || viewId_ == 0) return false;
  const std::int32_t local = service->LocalActor();
  // Both sides can be 0, outside a room or without an owner, and that must not count as ownership.
  return local != 0 && Owner() == local;
}

void NetworkView::OnCall(Component& owner, const std::string& method, CallHandler handler) {
  handlers_[method].push_back({CallbackOwner(owner), std::move(handler)});
}

bool NetworkView::Call(const std::string& method, net::RpcTarget target, net::Array args) {
  NetworkService* service = FindService<NetworkService>();
  if (service == nullptr || viewId_ == 0) return false;
  return service->Client().RemoteCall(viewId_, method, target, std::move(args));
}

void NetworkView::Awake() {
  awake_ = true;
  if (viewId_ != 0) registered_ = Service<NetworkService>().Register(*this);
}

void NetworkView::OnDestroy() {
  // A view that Register refused stops here, since its id belongs to another view.
  if (!registered_) return;
  if (NetworkService* service = FindService<NetworkService>()) service->Unregister(*this);
  registered_ = false;
}

bool NetworkView::Write(ViewStream& stream) {
  // The observer pointer is raw, so the Ref beside it decides whether it may still be used.
  std::erase_if(observers_, [](const Observer& o) { return !o.alive; });
  for (const Observer& o : observers_) o.observer->OnSerializeView(stream, true);
  return !observers_.empty();
}

void NetworkView::Read(ViewStream& stream) {
  // Observers share one stream, each reading on from where the last stopped, so they must be
  // observed in the same order on every client.
  for (const Observer& o : observers_)
    if (o.alive) o.observer->OnSerializeView(stream, false);
}

void NetworkView::Dispatch(const std::string& method, const net::Array& args, std::int32_t sender) {
  auto it = handlers_.find(method);
  if (it == handlers_.end()) {
    Log::Debug("View {}: no handler for remote call \"{}\"", viewId_, method);
    return;
  }
  std::erase_if(it->second, [](const Handler& h) { return !h.owner.Alive(); });
  // A copy: a handler may add handlers or destroy this view.
  const std::vector<Handler> handlers = it->second;
  // Asked again before each call, as an earlier handler may have destroyed the owner of a later
  // one.
  for (const Handler& h : handlers)
    if (h.owner.Alive()) h.fn(args, sender);
}

}  // namespace platform::netview
