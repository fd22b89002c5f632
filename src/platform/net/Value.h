#pragma once
// A typed value as it travels on the wire: properties, remote-call arguments,
// instantiation values and state streams are all made of these.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::net {

class Value;
using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
using Map = std::map<std::string, Value, std::less<>>;
// Room and player custom properties: a null value deletes the key.
using Properties = Map;

enum class ValueType : std::uint8_t {
  Null,
  Bool,
  Byte,
  Int32,
  Int64,
  Float,
  Double,
  Text,
  Bytes,
  Array,
  Map
};

// One wire value; the alternatives are exactly the codec's types.
class Value {
 public:
  using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, float, double,
                               std::string, Bytes, Array, Map>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : v_(v) {}
  Value(std::uint8_t v) : v_(v) {}
  Value(std::int32_t v) : v_(v) {}
  Value(std::int64_t v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Bytes v) : v_(std::move(v)) {}
  Value(Array v) : v_(std::move(v)) {}
  Value(Map v) : v_(std::move(v)) {}

  ValueType Type() const { return static_cast<ValueType>(v_.index()); }
  bool IsNull() const { return Type() == ValueType::Null; }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(v_);
  }
  // Typed access; nullptr when the value holds another type.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&v_);
  }
  template <class T>
  T* As() {
    return std::get_if<T>(&v_);
  }

  // Any integer alternative widened to 64 bits (byte, int32, int64).
  bool AsInteger(std::int64_t& out) const;
  // Any number (integers, float, double) as a double.
  bool AsNumber(double& out) const;
  // A text or "" when the value is not a text.
  std::string_view TextOr(std::string_view fallback) const;

  const Storage& Raw() const { return v_; }
  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  Storage v_;
};

// Short human-readable form for logs and test failures.
std::string Describe(const Value& value);
const char* TypeName(ValueType type);

}  // namespace platform::net
