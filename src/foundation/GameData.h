/*
 * Defines the save records and, for each, a visitor that hands every stored field to a callback as
 * a key and a reference. Writing and reading share that one list, so the two cannot disagree on
 * keys or order. A record may hold other records or vectors of them, and the callback has to deal
 * with those types as well as numbers, flags and strings. The key strings are the file format:
 * changing one makes older files leave that field at zero. Equality compares members directly and
 * does not go through the visitor.
 */
#pragma once
// The records the game keeps between launches. Plain value records, copied whole.
// Every field starts at zero: a key missing from a file leaves its field at zero,
// and the owners' defaults (DefaultRecords.h) are filled in only for a missing file.
//
// Each record lists its fields once, in declaration order, in Fields(); that order is
// the key order of the save file (JsonHelper writes and reads through it).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Color.h"

namespace TeamplateGame {

// Acts only as a scope for the record types; it has no data or methods of its own.
class GameData {
 public:
  // A missing file and a missing key give different results: without a file the player starts with
  // 100 coins, but a file lacking "coins" reads as 0.
  struct PlayerData {
    std::string name;
    int32_t level = 0;
    int32_t age = 0;
    int32_t xp = 0;
    int32_t coins = 0;

    // Self is deduced as const when a record is written and as mutable when it is read, so one
    // list serves both. The callback is called once per field and therefore is never forwarded,
    // which could move from it.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("name", self.name);
      field("level", self.level);
      field("age", self.age);
      field("xp", self.xp);
      field("coins", self.coins);
    }
    bool operator==(const PlayerData&) const = default;
  };

  struct SettingData {
    // Zero here is not silence but unchanged level: a file without this key plays at 0 dB, while
    // the default of -20 dB is a tenth of that amplitude.
    float soundSfx = 0.0f;    // decibels
    float soundMusic = 0.0f;  // decibels
    int32_t language = 0;
    int32_t mobileController = 0;
    // A missing key gives 0, not the default quality of 2.
    int32_t qualityGame = 0;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("soundSfx", self.soundSfx);
      field("soundMusic", self.soundMusic);
      field("language", self.language);
      field("mobileController", self.mobileController);
      field("qualityGame", self.qualityGame);
    }
    // Floats are compared exactly, so a record holding a NaN is not equal even to its own copy.
    bool operator==(const SettingData&) const = default;
  };

  // Both defaults are false as well, so a missing file and a file with missing keys read the same.
  struct RateData {
    bool isRated = false;
    bool isSkipRate = false;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("isRated", self.isRated);
      field("isSkipRate", self.isSkipRate);
    }
    bool operator==(const RateData&) const = default;
  };

  struct GameInfoData {
    int32_t gameLunched = 0;  // the launch counter

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      // The key keeps the field's spelling; correcting the string would reset the counter read
      // from existing files to 0.
      field("gameLunched", self.gameLunched);
    }
    bool operator==(const GameInfoData&) const = default;
  };

  // One entry of the tutorial list, stored as a nested object with its own keys.
  struct TutorialElemnt {
    int32_t id = 0;
    std::string name;
    bool isShowed = false;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("id", self.id);
      field("name", self.name);
      field("isShowed", self.isShowed);
    }
    bool operator==(const TutorialElemnt&) const = default;
  };

  struct TutorialData {
    // Empty when the key is missing; the default steps are not put in its place.
    std::vector<TutorialElemnt> tutorialElemnts;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      // The whole vector goes to the callback in one call, and its elements are visited through
      // their own Fields().
      field("tutorialElemnts", self.tutorialElemnts);
    }
    bool operator==(const TutorialData&) const = default;
  };

  // Declared with the other records; no file holds it (achievements keep their own state).
  struct AchivementData {
    int32_t index = 0;
    std::string key;
    float Progress = 0.0f;
    int32_t LastProgressUpdate = 0;
    bool Achieved = false;

    // Listed in the same form as the stored records, so the same callbacks can walk it.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("index", self.index);
      field("key", self.key);
      field("Progress", self.Progress);
      field("LastProgressUpdate", self.LastProgressUpdate);
      field("Achieved", self.Achieved);
    }
    bool operator==(const AchivementData&) const = default;
  };

  struct LevelsData {
    // The map number followed directly by the running level index: "213" is map 2, index 13.
    std::string Key;
    // False means open, so an entry that lacks this key reads as an unlocked level.
    bool IsLocked = false;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("Key", self.Key);
      field("IsLocked", self.IsLocked);
    }
    bool operator==(const LevelsData&) const = default;
  };

  // One car's look, wheels, suspension and performance.
  class CarData {
   public:
    // Has to be declared because the constructor below suppresses the implicit one, and a reader
    // needs an empty record to fill.
    CarData() = default;
    // Every field zero, and the catalogue's car count kept in the private carsLength.
    explicit CarData(int32_t carsCount) : carsLength(carsCount) {}

    std::string RoomName;
    // Color starts with alpha at zero too, so a missing colour key reads as fully transparent
    // black rather than opaque black.
    Color fullCarColor;
    Color bodyCarColor;
    Color trunkarColor;
    Color roofCarColor;
    Color hoodCarColor;
    Color frontBumberCarColor;
    Color backBumberCarColor;
    Color doorsColor;
    Color glassColor;
    Color headLightColor;
    Color colorSmoke;
    float reflectionBody = 0.0f;
    int32_t textuerIndex = 0;
    std::string frontGlassText;
    std::string backGlassText;
    std::string hoodText;
    std::string trunkText;
    std::string rightDoorText;
    std::string leftDoorText;
    std::string roofText;
    int32_t index = 0;
    std::string name;
    // As with levels, a missing key leaves the car unlocked.
    bool isLocked = false;
    // Four separate fields with four separate keys, not an array, so code that handles the plate
    // has to name each one.
    std::string textPlate0;
    std::string textPlate1;
    std::string textPlate2;
    std::string textPlate3;
    float sizeWheelF = 0.0f;
    float sizeWheelB = 0.0f;
    float wheelWidthF = 0.0f;
    float wheelWidthB = 0.0f;
    float trackWidthF = 0.0f;
    float trackWidthB = 0.0f;
    float wheelCamperF = 0.0f;
    float wheelCamperB = 0.0f;
    // Tyre sizes are whole numbers, unlike the float wheel sizes above.
    int32_t sizeTireF = 0;
    int32_t sizeTireB = 0;
    // The capital S inside the name is also in the key and differs from the rear field below, so a
    // search for one spelling misses the other.
    float frontSuSpentionDistance = 0.0f;
    float backSuspentionDistance = 0.0f;
    float frontSuspentionSpringForce = 0.0f;
    float backSuspentionSpringForce = 0.0f;
    float frontSuspentionSpringDamp = 0.0f;
    float backSuspentionSpringDamp = 0.0f;
    // Stands apart from the other colours because the declaration order is the file's key order;
    // grouping it with them would change that order.
    Color rimsColor;
    float rimsReflection = 0.0f;
    int32_t rimType = 0;
    int32_t brakeType = 0;
    int32_t tireTextuerType = 0;
    int32_t frontBumber = 0;
    int32_t backBumber = 0;
    int32_t plateIndex = 0;
    bool TCS = false;
    bool ABS = false;
    bool ESP = false;
    bool SH = false;
    float stearingHelper = 0.0f;
    int32_t maxSpeed = 0;
    int32_t maxTorque = 0;
    int32_t maxBreaK = 0;
    // Zero when the key is missing, so code that divides by the mass has to allow for an
    // incomplete entry.
    int32_t mass = 0;
    // A missing key therefore selects front-wheel drive.
    int32_t DrivetrainMode = 0;  // 0 front-wheel, 1 rear-wheel, 2 all-wheel, 3 biased
    bool autoGear = false;
    float shiftingThreshold = 0.0f;
    float clutchThreshold = 0.0f;

    // The car count given at construction; never part of the file.
    int32_t CarsLength() const { return carsLength; }

    // A new field needs a line here as well as its declaration. Left out, it would still count in
    // equality but would be lost on saving, and a round trip that compares only the written text
    // would not notice.
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("RoomName", self.RoomName);
      field("fullCarColor", self.fullCarColor);
      field("bodyCarColor", self.bodyCarColor);
      field("trunkarColor", self.trunkarColor);
      field("roofCarColor", self.roofCarColor);
      field("hoodCarColor", self.hoodCarColor);
      field("frontBumberCarColor", self.frontBumberCarColor);
      field("backBumberCarColor", self.backBumberCarColor);
      field("doorsColor", self.doorsColor);
      field("glassColor", self.glassColor);
      field("headLightColor", self.headLightColor);
      field("colorSmoke", self.colorSmoke);
      field("reflectionBody", self.reflectionBody);
      field("textuerIndex", self.textuerIndex);
      field("frontGlassText", self.frontGlassText);
      field("backGlassText", self.backGlassText);
      field("hoodText", self.hoodText);
      field("trunkText", self.trunkText);
      field("rightDoorText", self.rightDoorText);
      field("leftDoorText", self.leftDoorText);
      field("roofText", self.roofText);
      field("index", self.index);
      field("name", self.name);
      field("isLocked", self.isLocked);
      field("textPlate0", self.textPlate0);
      field("textPlate1", self.textPlate1);
      field("textPlate2", self.textPlate2);
      field("textPlate3", self.textPlate3);
      field("sizeWheelF", self.sizeWheelF);
      field("sizeWheelB", self.sizeWheelB);
      field("wheelWidthF", self.wheelWidthF);
      field("wheelWidthB", self.wheelWidthB);
      field("trackWidthF", self.trackWidthF);
      field("trackWidthB", self.trackWidthB);
      field("wheelCamperF", self.wheelCamperF);
      field("wheelCamperB", self.wheelCamperB);
      field("sizeTireF", self.sizeTireF);
      field("sizeTireB", self.sizeTireB);
      field("frontSuSpentionDistance", self.frontSuSpentionDistance);
      field("backSuspentionDistance", self.backSuspentionDistance);
      field("frontSuspentionSpringForce", self.frontSuspentionSpringForce);
      field("backSuspentionSpringForce", self.backSuspentionSpringForce);
      field("frontSuspentionSpringDamp", self.frontSuspentionSpringDamp);
      field("backSuspentionSpringDamp", self.backSuspentionSpringDamp);
      field("rimsColor", self.rimsColor);
      field("rimsReflection", self.rimsReflection);
      field("rimType", self.rimType);
      field("brakeType", self.brakeType);
      field("tireTextuerType", self.tireTextuerType);
      field("frontBumber", self.frontBumber);
      field("backBumber", self.backBumber);
      field("plateIndex", self.plateIndex);
      field("TCS", self.TCS);
      field("ABS", self.ABS);
      field("ESP", self.ESP);
      field("SH", self.SH);
      field("stearingHelper", self.stearingHelper);
      field("maxSpeed", self.maxSpeed);
      field("maxTorque", self.maxTorque);
      field("maxBreaK", self.maxBreaK);
      field("mass", self.mass);
      field("DrivetrainMode", self.DrivetrainMode);
      field("autoGear", self.autoGear);
      field("shiftingThreshold", self.shiftingThreshold);
      field("clutchThreshold", self.clutchThreshold);
    }
    // Includes the private carsLength: a record built with CarData(5) differs from a default-built
    // one even when all the stored fields match.
    bool operator==(const CarData&) const = default;

   private:
    // Set by the constructor or by assigning a whole record; copies carry it along, but the
    // visitor skips it, so a save file cannot restore it.
    int32_t carsLength = 0;
  };
};

}  // namespace TeamplateGame
