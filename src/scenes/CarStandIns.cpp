/*
 * Reads the car names from the JSON catalogue and registers a model-only template for each name
 * that has none. RegisterCarStandIns takes its names from CatalogueCarNames, so an unreadable
 * catalogue leads to zero registrations instead of an exception.
 */
#include "scenes/CarStandIns.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "platform/render/ModelLoader.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {

std::vector<std::string> CatalogueCarNames() {
  const std::filesystem::path file =
      std::filesystem::path(platform::Application::ContentPath()) / "cars.json";
  std::vector<std::string> names;
  const auto text = platform::Storage::ReadFile(file.string());
  if (!text) {
    platform::Log::Error("Car catalogue {} not read", file.string());
    return names;
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which fails the is_object
  // test below and takes the same error path as a wrong layout.
  const nlohmann::json catalogue = nlohmann::json::parse(*text, nullptr, false);
  if (!catalogue.is_object() || !catalogue.contains("cars") || !catalogue["cars"].is_array()) {
    platform::Log::Error("Car catalogue {} has no list of cars", file.string());
    return names;
  }
  // Entries without a string name are skipped silently; the others keep their order.
  for (const nlohmann::json& car : catalogue["cars"])
    if (car.is_object() && car.contains("name") && car["name"].is_string()) names.push_back(car["name"]);
  return names;
}

int RegisterCarStandIns() {
  int added = 0;
  for (const std::string& name : CatalogueCarNames()) {
    const std::string path = "Cars/" + name;
    if (platform::Resources::Has(path)) continue;
    const std::string model =
        (std::filesystem::path(platform::Application::ContentPath()) / "models" / "Cars" / (name + ".glb"))
            .string();
    // The lambda owns a copy of the path and loads the model only when it runs, so the returned
    // count says nothing about whether the file exists.
    platform::Resources::Register(path, [model] {
      platform::GameObject* car = platform::ModelLoader::Load(model);
      return car;
    });
    ++added;
  }
  return added;
}

}  // namespace TeamplateGame
