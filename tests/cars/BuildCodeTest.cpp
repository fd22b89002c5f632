/*
 * Checks that a car record survives being turned into a text code and back, and that damaged codes
 * are refused with an exact message. One fixed record per catalogue car feeds both halves. For the
 * damaged half, a second implementation of the packing opens a good code, lets a case edit the
 * bytes and seals them with a fresh checksum, so that the edit reaches the check behind it. A
 * final test confirms that the byte offset used for one such edit still points at the intended
 * field.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cars/BuildCode.h"
#include "cars/CarValueLimits.h"

namespace TeamplateGame {
namespace {

using CarData = GameData::CarData;
using Bytes = std::vector<uint8_t>;

// ABS's byte counted from the payload's end: ESP, SH, the helper strength, four short
// varints (top speed, torque, brake, mass), drivetrain, automatic gear and two floats follow it.
constexpr std::size_t kAbsFromEnd = 24;

// A character's place here is its six-bit value: 'A' is 0, '-' is 62 and '_' is 63. Both
// directions of the packing below rely on this order.
const std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Decode reports a car by its place in this list, so the order matters: \"Saloon\" must come back
// as 1.
const std::vector<std::string> kCatalogue{"Hatchback", "Saloon", "Pickup"};

// "مرحبا" as the text panel stores it: shaped presentation forms in display order.
const std::string kShapedArabic = "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBB\xA3\xEF\xBA\xAE\xEF\xBB\xA3";

Color Rgba(float r, float g, float b, float a) { return Color{r, g, b, a}; }

// A record with every carried field away from zero, different per car.
CarData Customized(int car) {
  // Gives 0.1, 0.2 and 0.3 for the three cars. The fields that add it must stay in range:
  // reflectionBody reaches 0.65 at most, under its limit of 1.
  const float k = 0.1f * static_cast<float>(car + 1);
  CarData d(static_cast<int32_t>(kCatalogue.size()));
  d.RoomName = "room";
  d.index = car;
  d.name = kCatalogue[car];
  d.isLocked = true;
  d.fullCarColor = Rgba(0.9f, k, 0.12f, 1.0f);
  d.bodyCarColor = Rgba(0.1f, 0.2f, 0.3f, 1.0f);
  d.trunkarColor = Rgba(0.2f, 0.3f, 0.4f, 1.0f);
  d.roofCarColor = Rgba(0.3f, 0.4f, 0.5f, 1.0f);
  d.hoodCarColor = Rgba(0.4f, 0.5f, 0.6f, 1.0f);
  d.frontBumberCarColor = Rgba(0.5f, 0.6f, 0.7f, 1.0f);
  d.backBumberCarColor = Rgba(0.6f, 0.7f, 0.8f, 1.0f);
  d.doorsColor = Rgba(0.7f, 0.8f, 0.9f, 1.0f);
  d.glassColor = Rgba(1.0f, 0.0f, 0.0f, 0.55f);
  d.headLightColor = Rgba(0.2f, 0.4f, 1.0f, 1.0f);
  d.colorSmoke = Rgba(0.0f, 1.0f, 0.3f, 0.8f);
  d.reflectionBody = 0.35f + k;
  d.textuerIndex = 3;
  d.frontGlassText = kShapedArabic;
  d.backGlassText = "Tidecross";
  d.hoodText = "\xEF\xBB\xB7";  // one lam-alef ligature
  d.trunkText = "Trunk " + std::to_string(car);
  d.rightDoorText = "R";
  d.leftDoorText = kShapedArabic + " 42";
  d.roofText = kShapedArabic;
  d.textPlate0 = "AB-12";
  d.textPlate1 = "p1";
  d.textPlate2 = "p2";
  d.textPlate3 = "p3";
  d.sizeWheelF = 1.2f;
  d.sizeWheelB = 1.1f + k;
  d.wheelWidthF = 1.4f;
  d.wheelWidthB = 0.9f;
  d.trackWidthF = 0.8f;
  d.trackWidthB = 0.7f;
  d.wheelCamperF = -4.5f;
  d.wheelCamperB = 3.25f;
  d.sizeTireF = 50;
  d.sizeTireB = 100;
  d.frontSuSpentionDistance = 0.0f;
  d.backSuspentionDistance = 0.33f;
  d.frontSuspentionSpringForce = 61000.5f;
  d.backSuspentionSpringForce = 20000.0f;
  d.frontSuspentionSpringDamp = 4100.0f;
  d.backSuspentionSpringDamp = 7900.0f;
  d.rimsColor = Rgba(0.1f, 0.1f, 0.1f, 1.0f);
  d.rimsReflection = 0.95f;
  // The highest rim style that is accepted; the damaged cases use 21 to step just past it.
  d.rimType = 20;
  d.brakeType = 9;
  d.tireTextuerType = 8;
  d.frontBumber = -2;  // carried as stored, negative included
  d.backBumber = 7;
  d.plateIndex = 300;
  d.TCS = true;
  d.ABS = false;
  d.ESP = true;
  d.SH = false;
  d.stearingHelper = 0.6f;
  // kAbsFromEnd depends on how many bytes these numbers take: two each for 250, 700 and 4000, one
  // for the mass of 1. With ESP, SH, the helper's four bytes, drivetrain, gear and two floats,
  // that is 1+1+4+7+1+1+8 = 23 bytes after ABS, and ABS itself makes 24. A mass of 128 would need
  // a second byte and move the offset.
  d.maxSpeed = 250 + car;
  d.maxTorque = 700;
  d.maxBreaK = 4000;
  d.mass = 1;
  d.DrivetrainMode = 3;
  d.autoGear = false;
  d.shiftingThreshold = 0.45f;
  d.clutchThreshold = 1.0f;
  return d;
}

// ---- the packing of a code, redone independently to craft damaged ones ---------------

std::string Base64Url(const Bytes& bytes) {
  std::string out;
  // Bits gather at the low end and count says how many are still unwritten. Bits already written
  // are not cleared; the mask hides them and later shifts push them out.
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kAlphabet[(bits >> count) & 63]);
    }
  }
  // The leftover two or four bits are moved to the top of a last character and filled up with
  // zeros, with no padding sign. The byte 0xFF gives 63 and then 3 << 4 = 48, so \"_w\".
  if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 63]);
  return out;
}

Bytes FromBase64Url(const std::string& text) {
  Bytes out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Expects characters from the alphabet only, as find has no valid index for others. Six bits
    // go in per character and a byte comes out once eight are there; the filler bits at the end
    // are dropped, so \"_w\" gives 0xFF again.
    bits = (bits << 6) | static_cast<uint32_t>(kAlphabet.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

std::string Pack(const Bytes& payload) {
  // size goes in as the room available and comes back as the length used, which is why the buffer
  // is cut down after the call.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  Bytes packed(size);
  EXPECT_EQ(compress2(packed.data(), &size, payload.data(), static_cast<uLong>(payload.size()), 9), Z_OK);
  packed.resize(size);
  // The checksum covers the compressed bytes, not the payload, and is appended lowest byte first.
  // Changing either makes every crafted code fail at the checksum instead of at the check it is
  // meant for.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, packed.data(), static_cast<uInt>(packed.size())));
  for (int shift = 0; shift < 32; shift += 8) packed.push_back(static_cast<uint8_t>(crc >> shift));
  return Base64Url(packed);
}

Bytes Unpack(const std::string& code) {
  Bytes packed = FromBase64Url(code);
  // The last four bytes are the checksum. It is removed without being compared, since the callers
  // pass codes fresh from Encode.
  packed.resize(packed.size() - 4);
  Bytes payload(1 << 16);
  uLongf size = payload.size();
  EXPECT_EQ(uncompress(payload.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  payload.resize(size);
  return payload;
}

// ---- round trips ------------------------------------------------------------------------

TEST(BuildCodeTest, EveryCarRoundTripsWithItsTextsByteForByte) {
  for (int car = 0; car < static_cast<int>(kCatalogue.size()); ++car) {
    SCOPED_TRACE(kCatalogue[car]);
    const CarData record = Customized(car);
    const std::string code = BuildCode::Encode(kCatalogue[car], record);
    const auto build = BuildCode::Decode(code, kCatalogue);
    ASSERT_TRUE(build) << build.Error();
    EXPECT_EQ(build->carIndex, car);
    EXPECT_EQ(build->carName, kCatalogue[car]);
    // Identity fields never travel; everything else comes back bit for bit.
    EXPECT_EQ(build->record.RoomName, "");
    EXPECT_EQ(build->record.index, 0);
    EXPECT_EQ(build->record.name, "");
    EXPECT_FALSE(build->record.isLocked);
    // Putting the original's identity back on the decoded record must give the original again,
    // which compares all the carried fields in one go.
    const CarData applied = BuildCode::ApplyTo(build->record, record);
    EXPECT_EQ(applied, record);
    EXPECT_EQ(build->record.roofText, kShapedArabic);
    // Encoding the decoded record must give the same text, so a build has one code however often
    // it is passed on.
    EXPECT_EQ(BuildCode::Encode(build->carName, build->record), code);
  }
}

TEST(BuildCodeTest, ExactFloatPatternsSurvive) {
  CarData d = Customized(0);
  // Negative zero equals zero in a comparison, so the check further down looks at the sign bit
  // instead.
  d.wheelCamperF = -0.0f;
  // The float just below 35000, about 34999.996. Rounding to a few decimals on the way would turn
  // it into 35000.
  d.frontSuspentionSpringForce = std::nextafter(35000.0f, 0.0f);
  // The smallest positive float, which would become zero if subnormal values were flushed.
  d.wheelWidthB = std::numeric_limits<float>::denorm_min();
  const auto build = BuildCode::Decode(BuildCode::Encode("Saloon", d), kCatalogue);
  ASSERT_TRUE(build) << build.Error();
  EXPECT_TRUE(std::signbit(build->record.wheelCamperF));
  EXPECT_EQ(build->record.frontSuspentionSpringForce, d.frontSuspentionSpringForce);
  EXPECT_EQ(build->record.wheelWidthB, d.wheelWidthB);
}

TEST(BuildCodeTest, ACodeWithoutTextsIsShort) {
  CarData d = Customized(1);
  d.frontGlassText = d.backGlassText = d.hoodText = d.trunkText = "";
  d.rightDoorText = d.leftDoorText = d.roofText = "";
  d.textPlate0 = d.textPlate1 = d.textPlate2 = d.textPlate3 = "";
  const std::string code = BuildCode::Encode("Saloon", d);
  EXPECT_LT(code.size(), 260u) << code;
  // No character outside the alphabet may appear, which also rules out '=' padding.
  EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos);
}

TEST(BuildCodeTest, APastedCodeMayCarrySurroundingWhitespace) {
  const std::string code = BuildCode::Encode("Pickup", Customized(2));
  const auto build = BuildCode::Decode("  " + code + "\r\n", kCatalogue);
  ASSERT_TRUE(build) << build.Error();
  EXPECT_EQ(build->carIndex, 2);
}

TEST(BuildCodeTest, ApplyKeepsTheTargetsIdentity) {
  const CarData target = Customized(0);
  CarData build = Customized(2);
  build.RoomName = "other";
  build.index = 9;
  build.name = "Other";
  build.isLocked = false;
  // The target is car 0 and the build comes from car 2, so their tuning differs too: the result
  // must have the top speed 252 of the build, not the 250 of the target.
  const CarData applied = BuildCode::ApplyTo(build, target);
  EXPECT_EQ(applied.RoomName, "room");
  EXPECT_EQ(applied.index, 0);
  EXPECT_EQ(applied.name, "Hatchback");
  EXPECT_TRUE(applied.isLocked);
  EXPECT_EQ(applied.CarsLength(), target.CarsLength());
  EXPECT_EQ(applied.maxSpeed, build.maxSpeed);
  EXPECT_EQ(applied.fullCarColor, build.fullCarColor);
}

// ---- damaged codes ---------------------------------------------------------------------

struct Damaged {
  const char* what;
  std::string code;
  // Compared in full with the error from Decode, so a reworded message has to be changed here as
  // well.
  std::string message;
};

// Encode writes values that are out of range without complaint, so these codes have a valid
// checksum and it is Decode that must refuse the field. The car name is passed separately and may
// be one the catalogue lacks.
std::string WithRecord(const std::function<void(CarData&)>& change, const std::string& car = "Hatchback") {
  CarData d = Customized(0);
  change(d);
  return BuildCode::Encode(car, d);
}

// Edits the uncompressed bytes, for faults that no record can express, such as another version
// number or a missing tail.
std::string WithPayload(const std::function<void(Bytes&)>& change) {
  Bytes payload = Unpack(BuildCode::Encode("Hatchback", Customized(0)));
  change(payload);
  return Pack(payload);
}

// A code whose last character has unused low bits, with the lowest one set.
std::string LastCharacterWithStrayBits() {
  // Tries top speeds until the code's length is not a multiple of four. A remainder of 2 leaves
  // four unused bits in the last character and a remainder of 3 leaves two.
  for (int32_t speed = 0;; ++speed) {
    CarData d = Customized(0);
    d.maxSpeed = speed;
    std::string code = BuildCode::Encode("Hatchback", d);
    if (code.size() % 4 == 0) continue;  // every bit of the last character is used
    // The encoder fills unused bits with zeros, so flipping the lowest one sets it. The decoded
    // bytes and their checksum stay the same, which means only a check on the last character
    // itself can refuse this code.
    code.back() = kAlphabet[kAlphabet.find(code.back()) ^ 1];
    return code;
  }
}

std::vector<Damaged> DamagedCodes() {
  const std::string good = BuildCode::Encode("Hatchback", Customized(0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The cuts are chosen by length. Four characters hold three bytes, fewer than the checksum
  // needs. Five leave a lone character whose six bits cannot make a byte. The longer cut ends on a
  // multiple of four, so its length is plausible and the checksum has to catch it. Positions in
  // messages count from 1, so replacing index 10 is reported as 11. The inflation case packs
  // 1048576 zero bytes against a limit of 8192.
  std::vector<Damaged> cases{
      {"empty", "", "the build code is empty"},
      {"only spaces", "  \n", "the build code is empty"},
      {"too long", std::string(BuildCode::kMaxCodeChars + 1, 'A'),
       "the build code is longer than 6000 characters"},
      {"foreign character", good.substr(0, 10) + "=" + good.substr(11),
       "the build code has a character that does not belong in a code at position 11"},
      {"cut to three bytes", good.substr(0, 4), "the build code is cut short"},
      {"impossible length", good.substr(0, 5), "the build code is cut short"},
      {"cut short", good.substr(0, (good.size() / 4 - 1) * 4),
       "the build code is damaged or cut short (its checksum does not match; was it copied whole?)"},
      {"last character with stray bits", LastCharacterWithStrayBits(),
       "the build code is damaged or cut short (its last character cannot end a code)"},
      {"other version", WithPayload([](Bytes& p) { p[0] = 2; }),
       "the build code has version 2; this game reads version 1"},
      {"unknown car", WithRecord([](CarData&) {}, "Tractor"),
       "the build code is for the car \"Tractor\", which this garage does not have"},
      {"inflation bomb", Pack(Bytes(1 << 20, 0)), "the build data unpacks to more than 8192 bytes"},
      {"payload cut short", WithPayload([](Bytes& p) { p.erase(p.end() - 2, p.end()); }),
       "the build data ends inside clutchThreshold"},
      {"bytes past the last field", WithPayload([](Bytes& p) { p.push_back(0); }),
       "the build data has 1 bytes past its last field"},
      {"flag neither on nor off", WithPayload([](Bytes& p) { p[p.size() - kAbsFromEnd] = 7; }),
       "ABS is neither on nor off"},
      {"overlong text", WithRecord([](CarData& d) { d.roofText = std::string(65, 'x'); }),
       "roofText is longer than 64 characters"},
      {"overlong Arabic text", WithRecord([](CarData& d) {
         // The record already has a character here; without clearing it the text would be 66 long
         // instead of one past the limit. The limit counts code points: these 65 take 195 bytes.
         d.hoodText.clear();
         for (int i = 0; i < 13; ++i) d.hoodText += kShapedArabic;  // 65 code points
       }),
       "hoodText is longer than 64 characters"},
      {"text not UTF-8", WithRecord([](CarData& d) { d.trunkText = "ab\xC0\xAF"; }),
       "trunkText is not valid UTF-8"},
      {"NaN", WithRecord([nan](CarData& d) { d.sizeWheelF = nan; }), "sizeWheelF is not a finite number"},
      {"infinite colour", WithRecord([inf](CarData& d) { d.glassColor.g = inf; }),
       "glassColor.g is not a finite number"},
      {"colour past 1", WithRecord([](CarData& d) { d.colorSmoke.b = 1.5f; }),
       "colorSmoke.b = 1.5 is outside 0..1"},
      {"mass 0", WithRecord([](CarData& d) { d.mass = 0; }), "mass = 0 is outside 1..20000"},
      {"mass over the cap", WithRecord([](CarData& d) { d.mass = 20001; }),
       "mass = 20001 is outside 1..20000"},
      {"negative top speed", WithRecord([](CarData& d) { d.maxSpeed = -1; }),
       "maxSpeed = -1 is outside 0..500"},
      {"torque over the cap", WithRecord([](CarData& d) { d.maxTorque = 1 << 30; }),
       "maxTorque = 1073741824 is outside 0..5000"},
      {"brake over the cap", WithRecord([](CarData& d) { d.maxBreaK = 20001; }),
       "maxBreaK = 20001 is outside 0..20000"},
      {"unknown drivetrain", WithRecord([](CarData& d) { d.DrivetrainMode = 4; }),
       "DrivetrainMode = 4 is outside 0..3"},
      {"rim style past the last", WithRecord([](CarData& d) { d.rimType = 21; }),
       "rimType = 21 is outside 0..20"},
      {"glossiness past 1", WithRecord([](CarData& d) { d.reflectionBody = 2.0f; }),
       "reflectionBody = 2 is outside 0..1"},
  };
  return cases;
}

TEST(BuildCodeTest, DamagedCodesAreRefusedWithTheirReason) {
  for (const Damaged& c : DamagedCodes()) {
    SCOPED_TRACE(c.what);
    const auto build = BuildCode::Decode(c.code, kCatalogue);
    ASSERT_FALSE(build);
    EXPECT_EQ(build.Error(), c.message);
  }
}

// Whatever single character of a code changes, the code is refused, never read as another car.
TEST(BuildCodeTest, EveryOneCharacterChangeIsRefused) {
  const std::string good = BuildCode::Encode("Saloon", Customized(1));
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::string changed = good;
    // The step runs from 1 to 63 and so is not a multiple of 64, which guarantees a different
    // character at each position. Position 62 moves by 63 and position 63 by 1 again.
    changed[at] = kAlphabet[(kAlphabet.find(good[at]) + 1 + at % 63) % 64];
    ASSERT_FALSE(BuildCode::Decode(changed, kCatalogue)) << "position " << at;
  }
}

TEST(BuildCodeTest, TheDamagedCasesReachTheirCheck) {
  // The payload edit above must hit the field it names: ABS is the only byte that differs.
  const Bytes payload = Unpack(BuildCode::Encode("Hatchback", Customized(0)));
  CarData noAbs = Customized(0);
  noAbs.ABS = true;
  const Bytes flipped = Unpack(BuildCode::Encode("Hatchback", noAbs));
  // The loop reads both payloads by the same index, so they must be equally long. It then requires
  // a difference at the ABS offset and equality everywhere else, which fails if a field after ABS
  // changes its size.
  ASSERT_EQ(payload.size(), flipped.size());
  for (std::size_t i = 0; i < payload.size(); ++i)
    EXPECT_EQ(payload[i] != flipped[i], i == payload.size() - kAbsFromEnd) << "byte " << i;
}

}  // namespace
}  // namespace TeamplateGame
