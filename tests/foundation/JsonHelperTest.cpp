/*
 * Pins the JSON text of the game's save data to exact bytes and checks how that text is read back.
 * Records go out through ToJson, or SetJsonArray for lists, and return through FromJson and
 * GetJsonArray, whose result holds either the value or an error message that names the field at
 * fault. The writing tests compare literal text, because key order, number format and the absence
 * of spaces belong to the format. The reading tests feed hand-written text, both tolerated and
 * damaged, so a change to the reader shows up apart from a change to the writer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "foundation/DefaultRecords.h"
#include "foundation/GameData.h"
#include "foundation/JsonHelper.h"

namespace TeamplateGame {
namespace {

using CarData = GameData::CarData;

// The default records are compared here too, so changing a starting value such as the 100 coins
// fails this test just as a renamed or reordered field does. The misspelt keys are part of the
// text and must stay as they are.
TEST(JsonHelperTest, FilesMatchTheDesignedTextByteForByte) {
  EXPECT_EQ(JsonHelper::ToJson(GameData::GameInfoData{.gameLunched = 3}), R"({"gameLunched":3})");
  EXPECT_EQ(JsonHelper::ToJson(DefaultPlayerData()),
            R"({"name":"Player","level":0,"age":0,"xp":0,"coins":100})");
  EXPECT_EQ(JsonHelper::ToJson(DefaultSettingData()),
            R"({"soundSfx":-20,"soundMusic":-18,"language":0,"mobileController":0,"qualityGame":2})");
  EXPECT_EQ(JsonHelper::ToJson(DefaultRateData()), R"({"isRated":false,"isSkipRate":false})");
  // The two elements differ in each field, so a swapped or repeated element would show in the
  // text.
  const GameData::TutorialData tutorial{
      {{.id = 1, .name = "Drive", .isShowed = false}, {.id = 2, .name = "Rope", .isShowed = true}}};
  EXPECT_EQ(
      JsonHelper::ToJson(tutorial),
      R"({"tutorialElemnts":[{"id":1,"name":"Drive","isShowed":false},{"id":2,"name":"Rope","isShowed":true}]})");
  // An empty list still writes its "array" wrapper instead of an empty text or null.
  EXPECT_EQ(JsonHelper::SetJsonArray(std::vector<GameData::LevelsData>{}), R"({"array":[]})");
}

TEST(JsonHelperTest, FreshLevelFileHoldsThirtyLevelsWithTheFirstOfEachMapOpen) {
  const std::string text = JsonHelper::SetJsonArray(DefaultLevelsData());
  // Searching backwards from position 0 can only match at position 0, so this is a starts-with
  // check that doesn't scan the rest of the text.
  EXPECT_EQ(text.rfind(R"({"array":[{"Key":"10","IsLocked":false},{"Key":"11","IsLocked":true},)", 0), 0u)
      << text;
  // The expected ending is exactly 32 characters long, so the number must change together with the
  // literal. Its leading comma shows that the last level follows another element.
  EXPECT_EQ(text.substr(text.size() - 32), R"(,{"Key":"329","IsLocked":true}]})");
  const auto levels = JsonHelper::GetJsonArray<GameData::LevelsData>(text);
  ASSERT_TRUE(levels);
  // A key is the map's digit followed by a level number that runs on across the maps: index 0
  // gives "1" and "0", index 10 gives "2" and "10", index 29 gives "3" and "29". The space that
  // ends the first literal keeps "219" and "320" from being joined into one word.
  std::istringstream keys(
      "10 11 12 13 14 15 16 17 18 19 210 211 212 213 214 215 216 217 218 219 "
      "320 321 322 323 324 325 326 327 328 329");
  // Stops the test on a wrong count, since the loop below takes one expected key from the stream
  // per level.
  ASSERT_EQ(levels->size(), 30u);
  for (std::size_t i = 0; i < levels->size(); ++i) {
    std::string key;
    keys >> key;
    EXPECT_EQ((*levels)[i].Key, key) << i;
    // Ten levels belong to each map, so the open ones are at indexes 0, 10 and 20.
    EXPECT_EQ((*levels)[i].IsLocked, i != 0 && i != 10 && i != 20) << i;
  }
}

// The 65 keys of a car file, in the order the file must hold them.
constexpr const char* kCarKeys[] = {"RoomName",
                                    "fullCarColor",
                                    "bodyCarColor",
                                    "trunkarColor",
                                    "roofCarColor",
                                    "hoodCarColor",
                                    "frontBumberCarColor",
                                    "backBumberCarColor",
                                    "doorsColor",
                                    "glassColor",
                                    "headLightColor",
                                    "colorSmoke",
                                    "reflectionBody",
                                    "textuerIndex",
                                    "frontGlassText",
                                    "backGlassText",
                                    "hoodText",
                                    "trunkText",
                                    "rightDoorText",
                                    "leftDoorText",
                                    "roofText",
                                    "index",
                                    "name",
                                    "isLocked",
                                    "textPlate0",
                                    "textPlate1",
                                    "textPlate2",
                                    "textPlate3",
                                    "sizeWheelF",
                                    "sizeWheelB",
                                    "wheelWidthF",
                                    "wheelWidthB",
                                    "trackWidthF",
                                    "trackWidthB",
                                    "wheelCamperF",
                                    "wheelCamperB",
                                    "sizeTireF",
                                    "sizeTireB",
                                    "frontSuSpentionDistance",
                                    "backSuspentionDistance",
                                    "frontSuspentionSpringForce",
                                    "backSuspentionSpringForce",
                                    "frontSuspentionSpringDamp",
                                    "backSuspentionSpringDamp",
                                    "rimsColor",
                                    "rimsReflection",
                                    "rimType",
                                    "brakeType",
                                    "tireTextuerType",
                                    "frontBumber",
                                    "backBumber",
                                    "plateIndex",
                                    "TCS",
                                    "ABS",
                                    "ESP",
                                    "SH",
                                    "stearingHelper",
                                    "maxSpeed",
                                    "maxTorque",
                                    "maxBreaK",
                                    "mass",
                                    "DrivetrainMode",
                                    "autoGear",
                                    "shiftingThreshold",
                                    "clutchThreshold"};

// Writes two cars, then checks the text by searching it, by parsing it independently of
// JsonHelper, and by reading it back through JsonHelper.
TEST(JsonHelperTest, CarFileHoldsEveryFieldInDeclarationOrderAndNeverCarsLength) {
  CarData car(6);
  car.name = "Jeep";
  // These fractions are exact in binary, so the text and the comparison after reading need no
  // tolerance.
  car.fullCarColor = {1.0f, 0.5f, 0.25f, 1.0f};
  const std::string text = JsonHelper::SetJsonArray(std::vector<CarData>{car, CarData(6)});
  EXPECT_EQ(text.find("carsLength"), std::string::npos);
  // Works as a check for compact output only while no text in the two cars contains a space, so
  // keep spaces out of the name above.
  EXPECT_EQ(text.find(' '), std::string::npos);
  // Whole floats appear without a decimal point, as "r":1, while 0.5 and 0.25 keep their digits.
  EXPECT_NE(text.find(R"("fullCarColor":{"r":1,"g":0.5,"b":0.25,"a":1},)"), std::string::npos) << text;
  // The ordered variant keeps keys as they stand in the text. The plain json type would sort them
  // and hide a wrong order.
  const auto parsed = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(parsed["array"].size(), 2u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed["array"][0].items()) keys.push_back(key);
  // Comparing whole vectors catches a missing, added, renamed or moved key at once.
  EXPECT_EQ(keys, std::vector<std::string>(std::begin(kCarKeys), std::end(kCarKeys)));
  const auto back = JsonHelper::GetJsonArray<CarData>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0].name, "Jeep");
  EXPECT_EQ((*back)[0].fullCarColor, car.fullCarColor);
  // The length isn't in the text, so a car that is read back reports 0 although the cars were
  // constructed with 6.
  EXPECT_EQ((*back)[0].CarsLength(), 0);
}

// Each value must be written with the fewest digits that still identify the same float, and
// reading must restore the identical bits.
TEST(JsonHelperTest, FloatsAreWrittenShortestAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  // The values cover the edges: a third needs eight digits, 3.4028235e38 is the largest float,
  // 1.17549435e-38 the smallest normal one, and 16777216 is 2 to the 24th, where whole numbers
  // stop being exact. Negative zero keeps its ".0", unlike -20, which is written as a plain whole
  // number.
  const Case cases[] = {{-20.0f, "-20"},
                        {0.1f, "0.1"},
                        {1.0f / 3.0f, "0.33333334"},
                        {-0.0f, "-0.0"},
                        {1e-7f, "1e-07"},
                        {3.4028235e38f, "3.4028235e+38"},
                        {1.17549435e-38f, "1.1754944e-38"},
                        {16777216.0f, "16777216"},
                        {0.3f, "0.3"}};
  for (const Case& c : cases) {
    GameData::SettingData setting{};
    setting.soundSfx = c.value;
    const std::string text = JsonHelper::ToJson(setting);
    // soundSfx is the first field, so cutting at the first comma leaves just its key and number.
    EXPECT_EQ(text.substr(0, text.find(',')), std::string(R"({"soundSfx":)") + c.text);
    const auto back = JsonHelper::FromJson<GameData::SettingData>(text);
    ASSERT_TRUE(back) << text;
    // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back->soundSfx, &c.value, sizeof(float)), 0) << c.text;
  }
}

// Reading is lenient about shape but not about type: key order, spacing, extra keys and number
// notation don't matter, and a missing or null field becomes zero or empty.
TEST(JsonHelperTest, ReadingAcceptsAnyNumberIgnoresUnknownKeysAndZeroesMissingOnes) {
  struct Case {
    const char* text;
    GameData::PlayerData expected;
  };
  // Expected values are in the order name, level, age, xp, coins. In the second case 7.0 gives 7
  // and 2e1 gives 20, while -3.9 gives -3, so fractions are cut towards zero and not rounded down
  // to -4. The last case holds both ends of the 32-bit range, which must still be accepted.
  const Case cases[] = {
      {R"({"name":"Ann","level":1,"age":2,"xp":3,"coins":4})", {"Ann", 1, 2, 3, 4}},
      {R"({"coins":7.0,"xp":2e1,"level":-3.9})", {"", -3, 0, 20, 7}},
      {R"({"name":"Ann","extra":{"deep":[1,2]},"coins":5})", {"Ann", 0, 0, 0, 5}},
      {R"({})", {"", 0, 0, 0, 0}},
      {R"( { "name" : "\u00e9\n" , "coins" : null } )", {"\xc3\xa9\n", 0, 0, 0, 0}},
      {R"({"level":2147483647,"age":-2147483648})", {"", 2147483647, -2147483648, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto player = JsonHelper::FromJson<GameData::PlayerData>(c.text);
    ASSERT_TRUE(player) << c.text << ": " << player.Error();
    EXPECT_EQ(*player, c.expected) << c.text;
  }
  GameData::SettingData setting =
      *JsonHelper::FromJson<GameData::SettingData>(R"({"soundSfx":-20,"soundMusic":-1.8e1})");
  EXPECT_EQ(setting.soundSfx, -20.0f);
  EXPECT_EQ(setting.soundMusic, -18.0f);
  // Without an "array" key the result is an empty list and not an error. An "array" of the wrong
  // type is an error, as the next test shows.
  EXPECT_EQ(JsonHelper::GetJsonArray<GameData::LevelsData>(R"({"levels":[]})")->size(), 0u);
}

// Errors fall into two kinds: text that the parser rejects, and valid JSON whose value doesn't fit
// the field, reported with the path to that field.
TEST(JsonHelperTest, DamagedTextIsAnErrorNamingWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The limits are hit from just outside: 2147483648 is one more than the largest 32-bit integer.
  // -1e300 is still a valid double and fails at the field, whereas 1e400 exceeds a double and
  // already fails in the parser.
  const Case cases[] = {
      {"", "parse error"},
      {R"({"name":"Pla)", "parse error"},
      {"not json", "parse error"},
      {R"([1,2])", "the file: expected an object, found array"},
      {R"({"name":5})", "name: expected a string, found number"},
      {R"({"coins":"100"})", "coins: expected a number, found string"},
      {R"({"coins":true})", "coins: expected a number, found boolean"},
      {R"({"coins":2147483648})", "coins: expected a 32-bit integer"},
      {R"({"coins":-1e300})", "coins: expected a 32-bit integer"},
      {R"({"coins":1e400})", "number overflow"},
  };
  for (const Case& c : cases) {
    const auto player = JsonHelper::FromJson<GameData::PlayerData>(c.text);
    EXPECT_FALSE(player) << c.text;
    // Looks for a fragment only, since parser messages carry further detail around it.
    EXPECT_NE(player.Error().find(c.error), std::string::npos) << c.text << " gave: " << player.Error();
  }
  // The path grows with the nesting: list index, then field, then colour channel.
  EXPECT_EQ(JsonHelper::GetJsonArray<CarData>(R"({"array":[{"fullCarColor":{"r":"red"}}]})").Error(),
            "array[0].fullCarColor.r: expected a number, found string");
  EXPECT_EQ(JsonHelper::GetJsonArray<CarData>(R"({"array":{}})").Error(),
            "array: expected an array, found object");
  EXPECT_EQ(JsonHelper::FromJson<GameData::RateData>(R"({"isRated":1})").Error(),
            "isRated: expected true or false, found number");
  // 1e39 fits a double but is beyond the largest float, about 3.4e38, so it must be refused and
  // not turned into infinity.
  EXPECT_EQ(JsonHelper::FromJson<GameData::SettingData>(R"({"soundSfx":1e39})").Error(),
            "soundSfx: expected a 32-bit float, found a number out of range");
}

TEST(JsonHelperTest, TextsAreEscapedAndAlwaysValidUtf8) {
  GameData::PlayerData player{};
  // Mixes a quote, a backslash, a newline, a control character, four two-byte characters and the
  // byte 0xff, which can't occur in valid UTF-8.
  player.name = "a\"b\\c\n\x01 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xff";
  const std::string text = JsonHelper::ToJson(player);
  // Only what JSON requires is escaped, and the two-byte characters stay as raw bytes. The invalid
  // byte becomes U+FFFD, the bytes ef bf bd.
  EXPECT_EQ(text.substr(0, text.find(',')),
            "{\"name\":\"a\\\"b\\\\c\\n\\u0001 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xef\xbf\xbd\"");
  const auto back = JsonHelper::FromJson<GameData::PlayerData>(text);
  ASSERT_TRUE(back);
  // The round trip is exact except for the invalid byte, which comes back as the replacement
  // character.
  EXPECT_EQ(back->name, "a\"b\\c\n\x01 \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xef\xbf\xbd");
}

}  // namespace
}  // namespace TeamplateGame
