// What one run of the game sets (quality, layer names, parsed models) belongs to its engine:
// a second engine in the same process starts clean.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/render/ModelData.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/QualitySettings.h"

namespace platform {
namespace {

struct FirstRun {
  std::shared_ptr<ModelData> model;  // kept alive, so a new parse cannot reuse its address
};

FirstRun ChangeEverything(const std::string& modelPath) {
  Engine engine;
  QualitySettings::SetQualityLevel(0);
  QualitySettings::pixelLightCount(1);
  EXPECT_TRUE(Layers::Register("WaterPlane", 4));
  FirstRun run{ModelLoader::Get(modelPath)};
  EXPECT_NE(run.model, nullptr);
  EXPECT_EQ(ModelLoader::Get(modelPath), run.model) << "within one engine the parse is cached";
  return run;
}

TEST(PerEngineStateTest, ASecondEngineSharesNoQualityLayersOrModels) {
  const std::string model = Application::ContentPath() + "/models/Character.glb";
  const FirstRun first = ChangeEverything(model);

  Engine second;
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(QualitySettings::Current() == QualitySettings::Preset(2));
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), -1);
  EXPECT_EQ(Layers::LayerToName(4), "");
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast) << "built-in names stay";
  const std::shared_ptr<ModelData> again = ModelLoader::Get(model);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first.model) << "the second engine parses the model itself";
}

TEST(PerEngineStateTest, WithoutAnEngineReadsSeeTheDefaults) {
  ASSERT_FALSE(Engine::Exists());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Layers::NameToLayer("Default"), Layers::kDefault);
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), -1);
}

}  // namespace
}  // namespace platform
