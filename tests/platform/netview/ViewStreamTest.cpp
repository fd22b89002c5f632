// A view's stream: values written come back in order, and every way a peer's stream can be
// wrong fails the read without touching the target or reading past the end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/netview/ViewStream.h"

namespace platform::netview {
namespace {

using net::Array;
using net::Value;

// The same Serialize calls write on a default-constructed stream and read on one built from
// values, so both halves must make their calls in the same order.
TEST(ViewStreamTest, WhatIsWrittenReadsBackInOrder) {
  ViewStream out;
  bool flag = true;
  std::int32_t gear = 3;
  float heat = 0.25f;
  std::string name = "Cars/Rover";
  glm::vec3 position{1.0f, -2.0f, 3.5f};
  glm::quat rotation{0.5f, 0.5f, -0.5f, 0.5f};  // w, x, y, z
  out.Serialize(flag);
  out.Serialize(gear);
  out.Serialize(heat);
  out.Serialize(name);
  out.Serialize(position);
  out.Serialize(rotation);
  ASSERT_EQ(out.Values().size(), 6u);
  // glm's constructor takes w first, so y is the one negative component: it has to land at index 1
  // here, where w, x, y, z order would put it at index 2.
  EXPECT_EQ(out.Values()[5], Value(Array{0.5f, -0.5f, 0.5f, 0.5f})) << "a rotation travels as x, y, z, w";

  ViewStream in(out.TakeValues());
  // Each target starts out different from what was written, so a read that reports success without
  // storing anything fails the comparisons below.
  bool flag2 = false;
  std::int32_t gear2 = 0;
  float heat2 = 0;
  std::string name2;
  glm::vec3 position2{};
  glm::quat rotation2{};
  EXPECT_TRUE(in.Serialize(flag2) && in.Serialize(gear2) && in.Serialize(heat2) && in.Serialize(name2) &&
              in.Serialize(position2) && in.Serialize(rotation2));
  EXPECT_EQ(flag2, flag);
  EXPECT_EQ(gear2, gear);
  EXPECT_EQ(heat2, heat);
  EXPECT_EQ(name2, name);
  EXPECT_EQ(position2, position);
  EXPECT_EQ(rotation2, rotation);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_FALSE(in.Failed());
}

struct BadRead {
  const char* what;
  Array values;
};

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each stream holds one good float, then the value the reader expects as a vec3 gone wrong.
const BadRead kBadVectors[] = {
    {"missing", {1.0f}},
    {"an int instead", {1.0f, Value(std::int32_t{4})}},
    {"a double instead of an array", {1.0f, Value(4.0)}},
    {"two numbers", {1.0f, Array{1.0f, 2.0f}}},
    {"four numbers", {1.0f, Array{1.0f, 2.0f, 3.0f, 4.0f}}},
    {"doubles inside", {1.0f, Array{1.0, 2.0, 3.0}}},
    {"NaN inside", {1.0f, Array{1.0f, kNan, 3.0f}}},
    {"infinity inside", {1.0f, Array{1.0f, 2.0f, -kInf}}},
    {"a nested array", {1.0f, Array{Array{1.0f}, 2.0f, 3.0f}}},
};

// The leading float has to read first, which shows that the failure comes from the second value
// and not from the stream as a whole.
TEST(ViewStreamTest, ABadVectorFailsAndLeavesTheTarget) {
  for (const BadRead& c : kBadVectors) {
    SCOPED_TRACE(c.what);
    ViewStream in(c.values);
    float first = 0;
    ASSERT_TRUE(in.Receive(first));
    // None of these components occurs in the table, so a partial write would show: storing {1, 2}
    // before noticing the missing third number would leave 1, 2, 9.
    glm::vec3 target{7.0f, 8.0f, 9.0f};
    EXPECT_FALSE(in.Receive(target));
    EXPECT_EQ(target, glm::vec3(7.0f, 8.0f, 9.0f));
    EXPECT_TRUE(in.Failed());
    // Except in the "missing" row a value was still unread when the read failed, yet a failed
    // stream reports nothing remaining.
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

// One value each, read as the type named.
struct BadScalar {
  const char* what;
  Value value;
  // Selects which Receive overload ReadAs calls, and so the type the reader expects.
  enum { Bool, Int, Float, Text, Quat } as;
};

// Several rows hold values C++ would convert silently, such as a byte 1 to bool or an int 2 to
// float; the stream has to refuse them.
const BadScalar kBadScalars[] = {
    {"a float read as a bool", Value(1.0f), BadScalar::Bool},
    {"a byte read as a bool", Value(std::uint8_t{1}), BadScalar::Bool},
    {"an int64 read as an int", Value(std::int64_t{2}), BadScalar::Int},
    {"a float read as an int", Value(2.0f), BadScalar::Int},
    {"an int read as a float", Value(std::int32_t{2}), BadScalar::Float},
    {"a double read as a float", Value(2.0), BadScalar::Float},
    {"NaN", Value(kNan), BadScalar::Float},
    {"infinity", Value(kInf), BadScalar::Float},
    {"null read as a text", Value(), BadScalar::Text},
    {"bytes read as a text", Value(net::Bytes{65, 66}), BadScalar::Text},
    {"three numbers read as a rotation", Value(Array{0.0f, 0.0f, 1.0f}), BadScalar::Quat},
    {"a rotation with NaN", Value(Array{0.0f, 0.0f, kNan, 1.0f}), BadScalar::Quat},
};

bool ReadAs(ViewStream& in, const BadScalar& c) {
  bool b = false;
  std::int32_t i = 0;
  float f = 0;
  std::string s;
  glm::quat q{};
  switch (c.as) {
    case BadScalar::Bool:
      return in.Receive(b);
    case BadScalar::Int:
      return in.Receive(i);
    case BadScalar::Float:
      return in.Receive(f);
    case BadScalar::Text:
      return in.Receive(s);
    case BadScalar::Quat:
      return in.Receive(q);
  }
  // Reached only if no case matches. Returning true makes the caller's EXPECT_FALSE fail, so an
  // unhandled kind cannot pass for a refused read.
  return true;
}

TEST(ViewStreamTest, AWrongTypeOrANonFiniteNumberFails) {
  for (const BadScalar& c : kBadScalars) {
    SCOPED_TRACE(c.what);
    // The second value is a valid bool, so only the earlier failure can make the second read fail.
    ViewStream in(Array{c.value, Value(true)});
    EXPECT_FALSE(ReadAs(in, c));
    bool after = false;
    EXPECT_FALSE(in.Receive(after)) << "the rest of a failed stream is not trusted";
    EXPECT_FALSE(after);
  }
}

TEST(ViewStreamTest, NothingIsReadPastTheEnd) {
  ViewStream in(Array{std::int32_t{5}});
  std::int32_t v = 0;
  EXPECT_TRUE(in.Receive(v));
  EXPECT_EQ(v, 5);
  // Using up the last value is not an error; the stream fails only when a further read is tried.
  EXPECT_FALSE(in.Failed());
  EXPECT_FALSE(in.Receive(v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(in.Failed());

  ViewStream empty(Array{});
  float f = 3.0f;
  EXPECT_FALSE(empty.Receive(f));
  EXPECT_EQ(f, 3.0f);
}

}  // namespace
}  // namespace platform::netview
