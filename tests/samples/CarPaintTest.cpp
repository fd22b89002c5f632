// Painting one car of a model leaves every other car of that model, earlier or later, and the
// model cache itself, as they were loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "samples/CarPaint.h"

namespace samples {
namespace {

using namespace platform;

// The colour of each body material below `car`, in renderer order.
std::vector<glm::vec4> BodyColours(GameObject& car) {
  std::vector<glm::vec4> colours;
  for (MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>(true))
    for (const auto& m : renderer->SharedMaterials())
      if (m && m->Name().rfind("Paint", 0) == 0) colours.push_back(m->color());
  return colours;
}

TEST(CarPaintTest, ASecondCarOfTheModelKeepsItsColourAfterTheFirstIsPainted) {
  for (const char* model : {"Coupe", "Hatchback", "OffRoader", "Pickup", "Saloon", "Van"}) {
    SCOPED_TRACE(model);
    Engine engine;
    const std::string path = Application::ContentPath() + "/models/Cars/" + model + ".glb";
    const auto data = ModelLoader::Get(path);
    ASSERT_TRUE(data);
    GameObject* first = ModelLoader::Instantiate(*data, "First");
    GameObject* second = ModelLoader::Instantiate(*data, "Second");
    const std::vector<glm::vec4> loaded = BodyColours(*second);
    ASSERT_FALSE(loaded.empty()) << "the model has body paint";
    const glm::vec4 red(0.8f, 0.12f, 0.1f, 1.0f);
    ASSERT_NE(loaded.front(), red);

    PaintBody(*first, [&](Material& m) { m.color(red); });
    EXPECT_EQ(BodyColours(*first), std::vector<glm::vec4>(loaded.size(), red));
    EXPECT_EQ(BodyColours(*second), loaded) << "a car made before the paint";
    const auto cached = ModelLoader::Get(path);
    ASSERT_EQ(cached, data) << "the cache hands out the loaded model again";
    EXPECT_EQ(BodyColours(*ModelLoader::Instantiate(*cached, "Later")), loaded)
        << "a car made after the paint";
  }
}

}  // namespace
}  // namespace samples
