// A list of callbacks. Copy-on-write: a callback added or removed while the event is being
// invoked takes effect from the next invocation on.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds a callback; returns its id for Remove.
  int Add(Callback callback) {
    const int id = nextId_++;
    Writable().push_back({id, std::move(callback)});
    return id;
  }
  int operator+=(Callback callback) { return Add(std::move(callback)); }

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

  // Calls every callback in the order added. An exception from a callback propagates to
  // the caller and skips the callbacks after it.
  void Invoke(Args... args) const {
    const std::shared_ptr<std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) entry.callback(args...);
  }

  void Clear() { entries_.reset(); }
  int Count() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }

 private:
  struct Entry {
    int id = 0;
    Callback callback;
  };

  // The list to change: a fresh copy if an invocation (or a copied Event) still reads it.
  std::vector<Entry>& Writable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace platform
