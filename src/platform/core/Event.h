// A list of callbacks. Copy-on-write: a callback added or removed while the event is being
// invoked takes effect from the next invocation on.
//
// A callback that captures a component should be bound to it, so it dies with it:
//   button->onClick.Add(*this, [this] { Close(); });
// A bound callback is skipped once its owner is destroyed and dropped from the list at the
// next Add or Invoke.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/CallbackOwner.h"

namespace platform {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds a callback; returns its id for Remove.
  int Add(Callback callback) { return Insert(CallbackOwner(), std::move(callback)); }
  int operator+=(Callback callback) { return Add(std::move(callback)); }
  // Adds a callback that runs only while `owner` (a component or object) is alive.
  int Add(EngineObject& owner, Callback callback) {
    return Insert(CallbackOwner(owner), std::move(callback));
  }

  // Removes the callback with this id; false if there is none.
  bool Remove(int id) {
    if (!entries_) return false;
    auto found =
        std::find_if(entries_->begin(), entries_->end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_->end()) return false;
    const auto index = found - entries_->begin();
    std::vector<Entry>& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }
  bool operator-=(int id) { return Remove(id); }

  // Calls every callback in the order added, skipping those whose owner is gone (an owner
  // destroyed by an earlier callback is skipped in this same invocation). An exception from
  // a callback propagates to the caller and skips the callbacks after it.
  void Invoke(Args... args) const {
    const std::shared_ptr<std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    bool ownerGone = false;
    for (const Entry& entry : *snapshot) {
      if (!entry.Live()) {
        ownerGone = true;
        continue;
      }
      entry.callback(args...);
    }
    if (ownerGone) DropDead();
  }

  void Clear() { entries_.reset(); }
  // Callbacks that would run: unbound ones and those whose owner is alive.
  int Count() const {
    if (!entries_) return 0;
    return static_cast<int>(
        std::count_if(entries_->begin(), entries_->end(), [](const Entry& e) { return e.Live(); }));
  }

 private:
  struct Entry {
    int id = 0;
    CallbackOwner owner;
    Callback callback;
    bool Live() const { return owner.Alive(); }
  };

  int Insert(CallbackOwner owner, Callback callback) {
    DropDead();
    const int id = nextId_++;
    Writable().push_back({id, owner, std::move(callback)});
    return id;
  }

  // Forgets the callbacks whose owner is gone (a fresh list if an invocation still reads this one).
  void DropDead() const {
    if (!entries_ || std::all_of(entries_->begin(), entries_->end(), [](const Entry& e) { return e.Live(); }))
      return;
    std::erase_if(Writable(), [](const Entry& e) { return !e.Live(); });
  }

  // The list to change: a fresh copy if an invocation (or a copied Event) still reads it.
  std::vector<Entry>& Writable() const {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }

  // Mutable: an invocation (const, like a call) may drop callbacks whose owner is gone.
  mutable std::shared_ptr<std::vector<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace platform
