/*
 * Reads loosely typed wire values as plain numbers or text and renders them for logs. The number
 * readers build on one another, integers first and floating point after, and report a mismatch by
 * returning false. Describe walks nested arrays and maps by calling itself for each element.
 */
#include "platform/net/Value.h"

#include <fmt/format.h>

namespace platform::net {

bool Value::AsInteger(std::int64_t& out) const {
  if (auto* b = As<std::uint8_t>()) {
    out = *b;
    return true;
  }
  if (auto* i = As<std::int32_t>()) {
    out = *i;
    return true;
  }
  if (auto* l = As<std::int64_t>()) {
    out = *l;
    return true;
  }
  return false;
}

// An int64 beyond 2^53 may be rounded by the cast to double. A bool does not count as a number,
// and `out` keeps its old value on failure.
bool Value::AsNumber(double& out) const {
  std::int64_t i = 0;
  if (AsInteger(i)) {
    out = static_cast<double>(i);
    return true;
  }
  if (auto* f = As<float>()) {
    out = *f;
    return true;
  }
  if (auto* d = As<double>()) {
    out = *d;
    return true;
  }
  return false;
}

// The view points into this value's own string, so it holds only while the value lives unchanged.
std::string_view Value::TextOr(std::string_view fallback) const {
  if (auto* s = As<std::string>()) return *s;
  return fallback;
}

const char* TypeName(ValueType type) {
  // Indexed by the enumerator, so the order must follow ValueType, which itself follows the
  // alternatives of Value::Storage.
  static constexpr const char* names[] = {"null",   "bool", "byte",  "int32", "int64", "float",
                                          "double", "text", "bytes", "array", "map"};
  return names[static_cast<std::size_t>(type)];
}

// Suffixes keep number types apart: an array of byte 5 and int64 7 prints as [5b, 7L].
std::string Describe(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::uint8_t b) const { return fmt::format("{}b", b); }
    std::string operator()(std::int32_t i) const { return fmt::format("{}", i); }
    std::string operator()(std::int64_t i) const { return fmt::format("{}L", i); }
    std::string operator()(float f) const { return fmt::format("{}f", f); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    std::string operator()(const Bytes& b) const { return fmt::format("bytes[{}]", b.size()); }
    std::string operator()(const Array& a) const {
      std::string out = "[";
      for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + Describe(a[i]);
      return out + "]";
    }
    std::string operator()(const Map& m) const {
      std::string out = "{";
      bool first = true;
      for (const auto& [k, v] : m) {
        out += fmt::format("{}\"{}\": {}", first ? "" : ", ", k, Describe(v));
        first = false;
      }
      return out + "}";
    }
  };
  return std::visit(Visitor{}, value.Raw());
}

}  // namespace platform::net
