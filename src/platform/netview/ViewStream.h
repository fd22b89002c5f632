#pragma once
// One view's state as it travels: an observed component writes its values in order and the
// copies read them back in the same order. Everything read comes from another player, so a
// read checks what it takes: a missing value, another type or a non-finite number fails the
// read (the target is left as it was) and every read after it, and nothing is read past
// the end.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/net/Value.h"

namespace platform::netview {

class ViewStream {
 public:
  // A stream to write into.
  ViewStream() : writing_(true) {}
  // A stream that reads `values`, as received.
  explicit ViewStream(net::Array values) : writing_(false), values_(std::move(values)) {}

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }

  // Writing: appends one value. Vectors travel as arrays of floats; a rotation as x, y, z, w.
  void Send(net::Value value);
  void Send(const glm::vec3& v);
  void Send(const glm::quat& q);

  // Reading: the next value into `out`; false (and `out` untouched) when it cannot be read.
  bool Receive(bool& out);
  bool Receive(std::int32_t& out);
  bool Receive(float& out);
  bool Receive(std::string& out);
  bool Receive(glm::vec3& out);
  bool Receive(glm::quat& out);

  // Writes `value` when writing, reads into it when reading: one function serves both sides.
  template <class T>
  bool Serialize(T& value) {
    if (!writing_) return Receive(value);
    Send(value);
    return true;
  }

  // A read failed: the rest of this stream is not trusted.
  bool Failed() const { return failed_; }
  // Values not yet read.
  std::size_t Remaining() const { return failed_ ? 0 : values_.size() - next_; }
  // What was written (or is being read).
  const net::Array& Values() const { return values_; }
  net::Array TakeValues() { return std::move(values_); }

 private:
  // The next value if it holds T, else null with the stream failed.
  template <class T>
  const T* Next();
  bool Fail();

  bool writing_;
  net::Array values_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace platform::netview
