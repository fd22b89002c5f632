/*
 * Packs a view's values into one array and reads them back by position, checking type and
 * finiteness. Reads go through Next, which advances only past a value of the wanted type; the
 * first failure sets failed_, and from then on Next returns null.
 */
#include "platform/netview/ViewStream.h"

#include <cmath>

#include "platform/base/Assert.h"

namespace platform::netview {

namespace {

bool AllFinite(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Exactly `N` finite floats from an array value.
template <std::size_t N>
bool Floats(const net::Array& array, float (&out)[N]) {
  // The size must match exactly: four floats do not pass for a vector of three. On failure `out`
  // may be partly filled, so callers pass a scratch array.
  if (array.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const float* f = array[i].As<float>();
    if (f == nullptr) return false;
    out[i] = *f;
  }
  return AllFinite(out, N);
}

}  // namespace

void ViewStream::Send(net::Value value) {
  TIDECROSS_ASSERT(writing_, "ViewStream::Send on a stream being read");
  values_.push_back(std::move(value));
}

// The components travel as one nested array, so a vector takes a single place in the stream.
void ViewStream::Send(const glm::vec3& v) { Send(net::Array{v.x, v.y, v.z}); }

void ViewStream::Send(const glm::quat& q) { Send(net::Array{q.x, q.y, q.z, q.w}); }

bool ViewStream::Fail() {
  failed_ = true;
  return false;
}

template <class T>
const T* ViewStream::Next() {
  TIDECROSS_ASSERT(!writing_, "ViewStream::Receive on a stream being written");
  if (failed_ || next_ >= values_.size()) {
    failed_ = true;
    return nullptr;
  }
  // On a type mismatch next_ stays put, but the stream is failed, so no later read can pick the
  // value up as another type.
  const T* value = values_[next_].As<T>();
  if (value == nullptr) {
    failed_ = true;
    return nullptr;
  }
  ++next_;
  return value;
}

bool ViewStream::Receive(bool& out) {
  const bool* v = Next<bool>();
  if (v == nullptr) return false;
  out = *v;
  return true;
}

bool ViewStream::Receive(std::int32_t& out) {
  const std::int32_t* v = Next<std::int32_t>();
  if (v == nullptr) return false;
  out = *v;
  return true;
}

bool ViewStream::Receive(float& out) {
  const float* v = Next<float>();
  // Next has already stepped past a NaN or infinity here, so Fail is needed to stop the reads that
  // follow.
  if (v == nullptr || !std::isfinite(*v)) return Fail();
  out = *v;
  return true;
}

bool ViewStream::Receive(std::string& out) {
  const std::string* v = Next<std::string>();
  if (v == nullptr) return false;
  out = *v;
  return true;
}

bool ViewStream::Receive(glm::vec3& out) {
  const net::Array* v = Next<net::Array>();
  // Read into a local first, so that `out` changes only once all three floats have passed.
  float f[3];
  if (v == nullptr || !Floats(*v, f)) return Fail();
  out = {f[0], f[1], f[2]};
  return true;
}

bool ViewStream::Receive(glm::quat& out) {
  const net::Array* v = Next<net::Array>();
  float f[4];
  if (v == nullptr || !Floats(*v, f)) return Fail();
  out = glm::quat(f[3], f[0], f[1], f[2]);  // glm takes w first
  return true;
}

}  // namespace platform::netview
