#pragma once
// A networked object's identity in a room: its view id, the actor that owns it and the
// values it was created with, the components whose state it streams, and the remote calls
// it answers. Scene views carry a fixed id below 1000 (the chat is 500) and belong to the
// master client; the others come from NetworkInstantiate.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/CallbackOwner.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/Protocol.h"
#include "platform/net/Value.h"
#include "platform/netview/ViewStream.h"

namespace platform::netview {

// A component whose state a view streams. Writing on the owner, reading on the copies; a
// reader applies what it read only when the stream has not failed.
class ViewObserver {
 public:
  virtual void OnSerializeView(ViewStream& stream, bool writing) = 0;

 protected:
  ~ViewObserver() = default;
};

class NetworkView final : public Component {
 public:
  TIDECROSS_CLONEABLE(NetworkView)
  NetworkView() = default;
  // A copy is a plain object: no id, owner, observers or handlers of the original.
  NetworkView(const NetworkView& other) : Component(other) {}

  // The handler of a remote call: the arguments as received and the actor that sent it.
  using CallHandler = std::function<void(const net::Array& args, std::int32_t sender)>;

  std::int32_t ViewId() const { return viewId_; }
  // Gives a scene view its fixed id (1-999), once, while its scene is built.
  void SetSceneViewId(std::int32_t id);
  bool IsSceneView() const { return net::IsSceneViewId(viewId_); }
  // The owning actor; a scene view's owner is the master client.
  std::int32_t Owner() const;
  // This client owns the view (a scene view: this client is the master).
  bool IsMine() const;
  const net::Array& InstantiationData() const { return data_; }
  std::uint8_t Group() const { return group_; }

  // Streams `component`'s state (see ViewObserver); it stops when the component is destroyed.
  template <class T>
  void Observe(T& component) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<ViewObserver, T>,
                  "an observed component is a Component and a ViewObserver");
    observers_.push_back({Ref<Component>(&component), &component});
  }

  // Answers remote calls named `method` while `owner` lives.
  void OnCall(Component& owner, const std::string& method, CallHandler handler);
  // Sends a remote call on this view; false when not in a room or the view has no id.
  bool Call(const std::string& method, net::RpcTarget target, net::Array args = {});

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkService;
  struct Observer {
    Ref<Component> alive;
    ViewObserver* observer;
  };
  struct Handler {
    CallbackOwner owner;
    CallHandler fn;
  };
  // Writes the observed components' state; false when nothing observed is left.
  bool Write(ViewStream& stream);
  void Read(ViewStream& stream);
  void Dispatch(const std::string& method, const net::Array& args, std::int32_t sender);

  std::int32_t viewId_ = 0;
  std::int32_t owner_ = 0;
  std::uint8_t group_ = 0;
  net::Array data_;
  bool awake_ = false;
  bool registered_ = false;
  std::vector<Observer> observers_;
  std::map<std::string, std::vector<Handler>, std::less<>> handlers_;
};

}  // namespace platform::netview
