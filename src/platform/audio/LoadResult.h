#pragma once
// What a loader gives back: the loaded thing, or a message saying what was wrong with the input.
#include <memory>
#include <string>

namespace platform {

template <class T>
struct LoadResult {
  std::shared_ptr<T> value;
  std::string error;  // empty when value is set
  explicit operator bool() const { return value != nullptr; }

  static LoadResult Fail(std::string message) { return LoadResult{nullptr, std::move(message)}; }
};

}  // namespace platform
