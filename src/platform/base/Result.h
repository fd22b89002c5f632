// Expected failures as values: a Result holds either the value or one line that names what
// failed and why ("content/mixer.json: group \"Music\" appears twice").
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/base/Assert.h"

namespace platform {

// The failure half of a Result; made by Fail() and turned into any Result<T>.
struct Failure {
  std::string text;
};

// `return Fail(path + ": not a WAV file");` from a function returning any Result<T>.
inline Failure Fail(std::string text) { return Failure{std::move(text)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  Result(Failure failure) : error_(std::move(failure.text)) {
    if (error_.empty()) error_ = "failed (no reason given)";
  }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  // The value; reading it from a failure is a programmer error.
  T& Value() & { return CheckedValue(); }
  const T& Value() const& { return const_cast<Result*>(this)->CheckedValue(); }
  T&& Value() && { return std::move(CheckedValue()); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // The value, or `fallback` after a failure.
  T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }

  // What failed and why; empty when Ok().
  const std::string& Error() const { return error_; }
  // The failure as is, to pass up to a caller returning another Result.
  Failure AsFailure() const { return Failure{error_}; }

  // True when Ok() with a value equal to `value` (a failure equals no value).
  friend bool operator==(const Result& result, const T& value) {
    return result.Ok() && *result.value_ == value;
  }
  // The value, or "failed: <why>", for test messages and logs.
  friend std::ostream& operator<<(std::ostream& out, const Result& result) requires
      requires(std::ostream& o, const T& v) {
    o << v;
  }
  {
    if (result.Ok()) return out << *result.value_;
    return out << "failed: " << result.error_;
  }

 private:
  T& CheckedValue() {
    TIDECROSS_ASSERT(value_.has_value(), "Result read after a failure: " + error_);
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
};

// Success or failure with nothing to hand back.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  Result(Failure failure) : error_(std::move(failure.text)), failed_(true) {
    if (error_.empty()) error_ = "failed (no reason given)";
  }

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return error_; }
  Failure AsFailure() const { return Failure{error_}; }

  friend std::ostream& operator<<(std::ostream& out, const Result& result) {
    return result.Ok() ? out << "ok" : out << "failed: " << result.error_;
  }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace platform
