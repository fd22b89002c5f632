/*
 * Builds the car catalogue from JSON text. Parse takes the entries of "cars" in order and gives
 * each to ParseCar together with the shared "recordDefaults"; the first entry that fails ends the
 * run, so a caller gets a complete catalogue or an error. Content runs this on its first call and
 * keeps the outcome, even an empty catalogue after a failure, until the program ends.
 */
#include "cars/DefaultCarsElements.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonReader.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {
namespace {

using nlohmann::json;

// Content writes colours as [r, g, b, a]; the record reads {"r":..,"g":..,"b":..,"a":..}.
void ColoursToObjects(json& record) {
  // Only the top level of the record is searched, and a four-element array found there is taken
  // for a colour: [1, 0.5, 0, 1] becomes r 1, g 0.5, b 0, a 1. Replacing values leaves the keys
  // alone, so the iteration stays valid.
  for (auto& [key, value] : record.items())
    if (value.is_array() && value.size() == 4)
      value = json{{"r", value[0]}, {"g", value[1]}, {"b", value[2]}, {"a", value[3]}};
}

// A missing key or wrong type throws a json exception, which Parse catches; broken rules come back
// as a Fail.
platform::Result<DefaultCarElemnet> ParseCar(const json& defaults, const json& car, int index) {
  DefaultCarElemnet element;
  element.name = car.at("name").get<std::string>();
  if (element.name.empty()) return platform::Fail("a car without a name");
  const json& wheels = car.at("wheels");
  element.wheels = {wheels.at("track").get<float>(), wheels.at("front").get<float>(),
                    wheels.at("rear").get<float>(), wheels.at("radius").get<float>(),
                    wheels.at("width").get<float>()};
  const auto sliders = car.at("sliders").get<std::vector<float>>();
  if (sliders.size() != element.sliders.size())
    return platform::Fail(element.name + ": 'sliders' needs 14 numbers");
  std::copy(sliders.begin(), sliders.end(), element.sliders.begin());
  // Even positions hold minimums and the next position the maximum. Equal values pass, which pins
  // that slider to one value.
  for (size_t i = 0; i < sliders.size(); i += 2)
    if (!(sliders[i] <= sliders[i + 1]))
      return platform::Fail(element.name + ": a slider minimum above its maximum");

  // The overlay is a JSON merge patch: nested objects merge key by key, arrays are replaced whole,
  // and a null removes the default. The assignments below come after it, so they win over both
  // sources.
  json record = defaults;
  if (car.contains("record")) record.merge_patch(car.at("record"));
  record["trackWidthF"] = record["trackWidthB"] = element.wheels.track;
  record["index"] = index;
  record["name"] = element.name;
  for (const char* part : {"bodyCarColor", "trunkarColor", "roofCarColor", "hoodCarColor",
                           "frontBumberCarColor", "backBumberCarColor", "doorsColor"})
    record[part] = record.at("fullCarColor");
  // Must follow the part colours, which are copied while still in the file's array form.
  ColoursToObjects(record);
  JsonReader reader;
  if (!reader.Read(record, element.CarData)) return platform::Fail(element.name + ": " + reader.Error());
  return element;
}

}  // namespace

platform::Result<DefaultCarsElements> DefaultCarsElements::Parse(const std::string& text) {
  // With exceptions off here, bad syntax gives a discarded value rather than a throw.
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return platform::Fail("cars.json: not a JSON object");
  DefaultCarsElements catalogue;
  try {
    const json& cars = file.at("cars");
    for (size_t i = 0; i < cars.size(); ++i) {
      auto car = ParseCar(file.at("recordDefaults"), cars[i], static_cast<int>(i));
      if (!car) return platform::Fail("cars.json: car " + std::to_string(i) + ": " + car.Error());
      catalogue.DefaultCarsData.push_back(std::move(*car));
    }
  } catch (const json::exception& e) {
    return platform::Fail(std::string("cars.json: ") + e.what());
  }
  if (catalogue.DefaultCarsData.empty()) return platform::Fail("cars.json: no cars");
  return catalogue;
}

const DefaultCarsElements& DefaultCarsElements::Content() {
  static const DefaultCarsElements content = [] {
    const std::string path = platform::Application::ContentPath() + "/cars.json";
    platform::Result<std::string> text = platform::Storage::ReadFile(path);
    platform::Result<DefaultCarsElements> parsed =
        text ? Parse(*text) : platform::Fail(path + ": " + text.Error());
    if (parsed) return std::move(*parsed);
    platform::Log::Error("Car catalogue: {}", parsed.Error());
    return DefaultCarsElements{};
  }();
  return content;
}

std::vector<std::string> DefaultCarsElements::Names() const {
  std::vector<std::string> names;
  for (const DefaultCarElemnet& car : DefaultCarsData) names.push_back(car.name);
  return names;
}

}  // namespace TeamplateGame
