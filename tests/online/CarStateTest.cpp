// A car's streamed state: the wire order a reader gets back, the checks that keep another
// player's crafted updates out, and how a copy follows the received pose.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "online/CarState.h"
#include "platform/net/Protocol.h"

namespace TeamplateGame::test {
namespace {

using platform::net::Array;
using platform::net::Value;
using platform::netview::ViewStream;

// A state where every value differs from the defaults, so a value read into the wrong field shows.
CarState Distinct(std::size_t wheels = 4) {
  // Most tests start from this state, so it must also pass the checks in `CarState::Read`. A value
  // changed here has to stay within the accepted ranges.
  CarState s;
  s.gas = 0.9f, s.brake = 0.2f, s.steer = -0.4f, s.handbrake = 0.1f, s.boost = 0.3f, s.clutch = 0.6f,
  s.idle = 0.05f;
  s.gear = 2, s.direction = -1, s.changingGear = true, s.semiAutomaticGear = true, s.fuel = 0.7f;
  s.engineRunning = false, s.lowBeam = true, s.highBeam = true, s.indicators = 2;
  // Each wheel gets its own camber, 1.5, 2.5, 3.5 and so on, so swapped or dropped wheels show.
  for (std::size_t i = 0; i < wheels; ++i) s.cambers.push_back(1.5f + float(i));
  s.torqueToExtraRearWheels = false, s.wheelType = 3, s.biasedWheelTorque = 40, s.canGoReverseNow = false;
  s.engineTorque = 410, s.brakeTorque = 3100, s.minEngineRPM = 800, s.maxEngineRPM = 7600,
  s.engineInertia = 0.2f;
  s.revLimiter = false, s.exhaustFlame = false, s.clutchMarginAtFirstGear = false;
  s.highSpeedSteerAngle = 9, s.highSpeedSteerAngleAtSpeed = 110, s.antiRollFront = 2500,
  s.antiRollRear = 2600;
  s.antiRollVertical = 10, s.maxSpeed = 240, s.engineHeat = 0.4f, s.engineHeatRate = 1.2f, s.totalGears = 7;
  s.gearShiftingDelay = 0.3f, s.gearShiftingThreshold = 0.8f, s.clutchInertia = 0.35f, s.neutralGear = true;
  s.launched = 0.5f, s.abs = false, s.tcs = false, s.esp = false, s.steeringHelper = false,
  s.tractionHelper = false;
  s.counterSteering = true, s.nitrous = true, s.turbo = true;
  // Normalized because the reader refuses a rotation that is not of unit length.
  s.position = {12, 3, -40}, s.rotation = glm::normalize(glm::quat(0.9f, 0.1f, 0.4f, 0.1f)),
  s.velocity = {5, 0, 2};
  return s;
}

// Takes the state by value, so serializing works on a copy and the caller's state is left alone.
Array Written(CarState state) {
  ViewStream out;
  state.Serialize(out);
  return out.TakeValues();
}

// The field values as one comparable text, the pose included.
std::string Fields(const CarState& s) {
  std::string t;
  // `std::to_string` writes floats with six decimals, so smaller differences do not show. Booleans
  // come out as 1 or 0.
  auto add = [&](auto v) { t += std::to_string(v) + ","; };
  for (float f : {s.gas, s.brake, s.steer, s.handbrake, s.boost, s.clutch, s.idle, s.fuel}) add(f);
  for (int i : {s.gear, s.direction, s.indicators, s.wheelType, s.totalGears}) add(i);
  for (bool b : {s.changingGear, s.semiAutomaticGear, s.engineRunning, s.lowBeam, s.highBeam,
                 s.torqueToExtraRearWheels, s.canGoReverseNow, s.revLimiter, s.exhaustFlame,
                 s.clutchMarginAtFirstGear, s.neutralGear, s.abs, s.tcs, s.esp, s.steeringHelper,
                 s.tractionHelper, s.counterSteering, s.nitrous, s.turbo})
    add(b);
  for (float f : s.cambers) add(f);
  for (float f : {s.biasedWheelTorque, s.engineTorque, s.brakeTorque, s.minEngineRPM, s.maxEngineRPM,
                  s.engineInertia, s.highSpeedSteerAngle, s.highSpeedSteerAngleAtSpeed, s.antiRollFront,
                  s.antiRollRear, s.antiRollVertical, s.maxSpeed, s.engineHeat, s.engineHeatRate,
                  s.gearShiftingDelay, s.gearShiftingThreshold, s.clutchInertia, s.launched})
    add(f);
  for (int i = 0; i < 3; ++i) add(s.position[i]), add(s.velocity[i]);
  for (int i = 0; i < 4; ++i) add(s.rotation[i]);
  return t;
}

TEST(CarStateTest, FourWheelsTravelAs57ValuesOf64NumbersAndReadBackIntoTheSameFields) {
  const Array values = Written(Distinct());
  ASSERT_EQ(values.size(), 57u);
  std::size_t numbers = 0;
  for (const Value& v : values) {
    // `As` gives null for a value of another type, so a plain value counts as one number and an
    // array as its length. Position, rotation and velocity are arrays of 3, 4 and 3: 54 plain
    // values and 10 numbers make 64.
    const Array* inner = v.As<Array>();
    numbers += inner != nullptr ? inner->size() : 1;
  }
  EXPECT_EQ(numbers, 64u);
  // The head of the stream in its order: the inputs, then gear and direction.
  EXPECT_EQ(*values[0].As<float>(), 0.9f);
  EXPECT_EQ(*values[2].As<float>(), -0.4f);
  EXPECT_EQ(*values[7].As<std::int32_t>(), 2);
  EXPECT_EQ(*values[8].As<std::int32_t>(), -1);
  EXPECT_EQ(*values[15].As<std::int32_t>(), 2) << "indicators";
  EXPECT_EQ(*values[16].As<float>(), 1.5f) << "the first camber";
  ViewStream in(values);
  std::string why;
  // The wheel count is given by the reader's side. The cambers sit in the middle of the stream,
  // from index 16, so this count decides where the fields after them begin.
  const std::optional<CarState> read = CarState::Read(in, 4, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(Fields(*read), Fields(Distinct()));
}

// The stream as it crosses the room: inside a state message, through the codec and back.
TEST(CarStateTest, AStateCrossesTheWireWholeAndWithinATenthOfItsNaturalSize) {
  using namespace platform::net;
  const Array values = Written(Distinct());
  // Encoded and decoded as a full message, with the values as the second argument after a number,
  // to show that types and nesting survive the codec.
  const platform::Result<Message> m =
      DecodeMessage(EncodeMessage(MessageCode::State, {Value(1001), Value(values)}), WireLimits{});
  ASSERT_TRUE(m) << m.Error();
  ViewStream in(ArrayArg(*m, 1));
  std::string why;
  const std::optional<CarState> read = CarState::Read(in, 4, &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(Fields(*read), Fields(Distinct()));
  // 4-byte numbers and 1-byte booleans: 64 numbers less 19 booleans.
  const std::size_t natural = 45 * 4 + 19;
  // The natural size is 199 bytes, so the limit is 218.9. The type marks and lengths that the
  // codec adds have to fit into the remaining 19 bytes.
  EXPECT_LE(static_cast<double>(Encode(Value(values)).size()), 1.1 * natural);
}

TEST(CarStateTest, SixWheelsCarryOneCamberEach) {
  ViewStream in(Written(Distinct(6)));
  const std::optional<CarState> read = CarState::Read(in, 6);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->cambers.size(), 6u);
  // The sixth camber is 1.5 + 5 = 6.5. With two more wheels the stream has 59 values instead of
  // 57.
  EXPECT_EQ(read->cambers[5], 6.5f);
}

// One value of a good update replaced: its index in the stream and what goes there.
struct Crafted {
  const char* name;
  std::size_t index;
  // A function rather than a ready value, so each row builds its replacement when the loop reaches
  // it.
  std::function<Value()> value;
  const char* reason;  // part of the reported reason
};

Value Floats(std::initializer_list<float> fs) {
  Array a;
  for (float f : fs) a.emplace_back(f);
  return Value(std::move(a));
}

// Reads the values as a four-wheeled car. The reason is checked as well as the refusal, so an
// update turned down by a different check than the one meant still fails the test.
void ExpectRefused(const Array& values, const std::string& name, const std::string& reason) {
  ViewStream in(values);
  std::string why;
  EXPECT_FALSE(CarState::Read(in, 4, &why)) << name;
  EXPECT_NE(why.find(reason), std::string::npos) << name << ": " << why;
}

TEST(CarStateTest, UpdatesOfAnotherLengthAreRefused) {
  Array shorter = Written(Distinct());
  shorter.pop_back();
  ExpectRefused(shorter, "one value short", "expected 57");
  Array longer = Written(Distinct());
  longer.emplace_back(1.0f);
  ExpectRefused(longer, "one value more", "expected 57");
  // Five cambers make 58 values. The length check has to catch this, because every field after the
  // cambers would otherwise be read one place off.
  ExpectRefused(Written(Distinct(5)), "a fifth wheel's camber", "expected 57");
  ExpectRefused({}, "empty", "got 0");
}

TEST(CarStateTest, CraftedValuesAreRefusedWithTheirReason) {
  using I = std::int32_t;
  // Places of the position and rotation arrays in the stream of a four-wheeled car. Like the other
  // indexes above 19 in this table, they move with the number of wheels.
  const std::size_t pos = 54, rot = 55;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Crafted cases[] = {
      {"not a number", 0, [&] { return Value(nan); }, "finite"},
      {"an infinite top speed", 37, [&] { return Value(inf); }, "finite"},
      {"a text for the gear", 7, [] { return Value(std::string("2")); }, "type"},
      {"a bool where a float goes", 1, [] { return Value(true); }, "type"},
      {"off the map", pos,
       [] {
         return Floats({1e6f, 0, 0});
       },
       "off the map"},
      {"a NaN in the position", pos,
       [&] {
         return Floats({0, nan, 0});
       },
       "finite"},
      {"a rotation of length 2", rot,
       [] {
         return Floats({0, 0, 0, 2});
       },
       "unit quaternion"},
      {"a zero rotation", rot,
       [] {
         return Floats({0, 0, 0, 0});
       },
       "unit quaternion"},
      {"eleven gears", 40, [] { return Value(I{11}); }, "gears"},
      {"no gears", 40, [] { return Value(I{0}); }, "gears"},
      {"a gear past the box", 7, [] { return Value(I{7}); }, "gear"},
      {"a negative gear", 7, [] { return Value(I{-1}); }, "gear"},
      {"direction 5", 8, [] { return Value(I{5}); }, "gear"},
      {"indicators 4", 15, [] { return Value(I{4}); }, "indicators"},
      {"drive-train 9", 21, [] { return Value(I{9}); }, "drive-train"},
      {"engine torque past the garage", 24, [] { return Value(5001.0f); }, "torque"},
      {"a negative brake torque", 25, [] { return Value(-1.0f); }, "torque"},
      {"top speed past the garage", 37, [] { return Value(501.0f); }, "speed"},
  };
  // Each case starts from a fresh good update and replaces one value, so that value alone is the
  // cause of the refusal. The gear limits depend on the state: `Distinct` has 7 gears, so gear 7
  // is already one too many.
  for (const Crafted& c : cases) {
    Array values = Written(Distinct());
    values.at(c.index) = c.value();
    ExpectRefused(values, c.name, c.reason);
  }
}

TEST(CarStateTest, TheEdgesOfEachRangeAreAccepted) {
  // The counterparts of the refused values: gears count from 0, so 10 gears allow gear 9 and a
  // single gear allows gear 0. Torque 5000 passes where 5001 is refused, and the map's edge at
  // 10000 belongs to the map.
  const std::function<void(CarState&)> edges[] = {
      [](CarState& s) { s.totalGears = 10, s.gear = 9; },
      [](CarState& s) { s.totalGears = 1, s.gear = 0; },
      [](CarState& s) { s.engineTorque = 5000; },
      [](CarState& s) { s.maxSpeed = 0; },
      [](CarState& s) { s.position = {-10000, 0, 10000}; },
      [](CarState& s) { s.indicators = 3, s.wheelType = 0; },
  };
  for (const auto& edge : edges) {
    CarState s = Distinct();
    edge(s);
    ViewStream in(Written(s));
    std::string why;
    EXPECT_TRUE(CarState::Read(in, 4, &why)) << why;
  }
}

struct FollowCase {
  const char* name;
  float lag;           // units behind the received position along x
  double sinceUpdate;  // seconds since it arrived
  glm::vec3 expected;
};

TEST(CarStateTest, ACopyGlidesTowardTheProjectedPositionOrJumpsWhenFarBehind) {
  CarState received;
  received.position = {100, 0, 0};
  received.velocity = {10, 0, 0};
  received.rotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  const float step = 0.02f;  // blend factor 0.1
  // At 10 units/s an update 0.1 s old projects 100 to 101, and a tenth of the way from 95 gives
  // 95.6. After 3 s the projection stops at 102.5, giving 95.75. From 15 units behind, the copy
  // lands on the received 100 itself, not on the projection.
  const FollowCase cases[] = {
      {"20 units behind jumps to the received position", 20, 0.1, {100, 0, 0}},
      {"exactly 15 units behind jumps too", 15, 0.1, {100, 0, 0}},
      {"5 units behind glides toward the projection", 5, 0.1,
       glm::mix(glm::vec3(95, 0, 0), {101, 0, 0}, 0.1f)},
      {"3 s of silence carries the velocity 0.25 s only", 5, 3.0,
       glm::mix(glm::vec3(95, 0, 0), {102.5f, 0, 0}, 0.1f)},
      {"just arrived: toward the received position", 5, 0.0,
       glm::mix(glm::vec3(95, 0, 0), {100, 0, 0}, 0.1f)},
  };
  for (const FollowCase& c : cases) {
    // The copy starts without rotation while the received state is turned by 1 radian, so the
    // length check below tests a rotation that is really blended or replaced.
    const CarPose next =
        CarFollow::Next({{100 - c.lag, 0, 0}, glm::quat(1, 0, 0, 0)}, received, c.sinceUpdate, step);
    EXPECT_NEAR(glm::distance(next.position, c.expected), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(next.rotation), 1.0f, 1e-5f) << c.name;
  }
}

TEST(CarStateTest, RotationBlendsAlongTheShorterArcAndJumpsWithThePosition) {
  CarState received;
  received.rotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  // The same start rotation written with the opposite sign must blend the same way.
  for (float sign : {1.0f, -1.0f}) {
    // A quaternion and its negative describe the same rotation. A blend that ignored this would
    // take the long way round for one of the two signs.
    const CarPose next = CarFollow::Next({{1, 0, 0}, glm::quat(sign, 0, 0, 0)}, received, 0.0, 0.02f);
    // A tenth of 0.5 radian is 0.05. Multiplying by the signed start, which is its own inverse,
    // takes the sign out again, so both starts measure the same small angle.
    EXPECT_NEAR(glm::angle(next.rotation * glm::quat(sign, 0, 0, 0)), 0.05f, 2e-3f) << sign;
  }
  // 40 units is past the jump distance, so the rotation is taken over whole and no angle to the
  // received one remains.
  const CarPose far = CarFollow::Next({{40, 0, 0}, glm::quat(1, 0, 0, 0)}, received, 0.0, 0.02f);
  EXPECT_NEAR(glm::angle(far.rotation * glm::inverse(received.rotation)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace TeamplateGame::test
