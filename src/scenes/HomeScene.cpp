/*
 * Assembles the home scene in code, spread over several frames: first showroom and light, then
 * manager, camera and music, then the canvas with its panels, and last the pop-up. The order
 * follows the dependencies, as the camera reads viewpoints from the showroom and the screen-shape
 * switch needs both canvas and camera. HomeIsInteractive is a separate probe that tells from the
 * outside when the finished menu can take a click.
 */
#include "scenes/HomeScene.h"

#include <filesystem>

#include "foundation/HomeSceneManager.h"
#include "foundation/MusicDataManager.h"
#include "foundation/MusicPlayController.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/HomePanels.h"
#include "scenes/PopUpBuilder.h"

namespace TeamplateGame {

using platform::GameObject;

namespace {

GameObject* BuildShowroom() {
  const std::string path =
      (std::filesystem::path(platform::Application::ContentPath()) / "models" / "Maps" / "HomeScene.glb")
          .string();
  const std::shared_ptr<platform::ModelData> model = platform::ModelLoader::Get(path);
  // A model that fails to load gives way to a placeholder, so callers always have an object to
  // search. Colliders are added only for a real model, as they are made from its data.
  GameObject* showroom = model ? platform::ModelLoader::Instantiate(*model, "HomeScene")
                               : platform::ModelLoader::Placeholder("HomeScene");
  if (model) platform::ModelColliders::Add(*showroom, model.get());
  return showroom;
}

void BuildSkyAndSun() {
  // Without a renderer the sky settings are skipped, but the sun is still created.
  if (auto* renderer = platform::FindService<platform::Renderer>()) {
    renderer->environment.skyTop = {0.24f, 0.42f, 0.72f};
    renderer->environment.skyHorizon = {0.78f, 0.84f, 0.9f};
    renderer->environment.skyGround = {0.36f, 0.34f, 0.31f};
    renderer->environment.fogDensity = 0.0f;
  }
  GameObject* sun = GameObject::Create("Sun");
  // The vector points from the scene up to the sun, so it is negated to make the light shine down:
  // (-0.4, 0.75, 0.5) becomes a direction of about (0.41, -0.76, -0.51).
  sun->transform().LookAt(-glm::normalize(glm::vec3(-0.4f, 0.75f, 0.5f)));
  auto* light = sun->AddComponent<platform::Light>();
  light->type = platform::LightType::Directional;
  light->color = {1.0f, 0.95f, 0.86f, 1.0f};
  light->intensity = 2.6f;
}

// Position and view here are the starting pose; the VehicleCamera is returned for the manager and
// for the screen-shape switch.
platform::VehicleCamera* BuildCamera(const GameObject& showroom) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->Tag("MainCamera");
  camera->transform().Position({5.0f, 2.0f, 5.0f});
  camera->transform().LookAt({0.0f, 0.6f, 0.0f});
  camera->AddComponent<platform::Camera>()->fieldOfView = 50.0f;
  camera->AddComponent<platform::AudioListener>();
  auto* follow = camera->AddComponent<platform::VehicleCamera>();
  follow->cinematicDistance = 6.0f;
  // The showroom's authored viewpoints, in order.
  for (int i = 0;; ++i) {
    platform::Transform* view = showroom.transform().FindDeep("CinematicCamera_" + std::to_string(i));
    // Numbering starts at 0 and must have no gaps, because the first missing name ends the search.
    // With views 0, 1 and 3 present, only 0 and 1 are used.
    if (view == nullptr) break;
    follow->cinematicViewpoints.emplace_back(&view->gameObject());
  }
  return follow;
}

void BuildMusic() {
  GameObject* music = GameObject::Create("HomeMusic");
  // The track is chosen before the play controller joins the same object, so the controller finds
  // the choice already made.
  music->AddComponent<MusicDataManager>()->homeSceneMusic = HomeSceneMusic::HomeSceneMusic;
  music->AddComponent<MusicPlayController>();
}

// A taller view on a portrait screen, so the car keeps its place in the showroom.
void FollowScreenShape(GameObject& canvas, platform::VehicleCamera& camera) {
  auto* shape = platform::ui::UiFactory::CreateObject(canvas, "CameraShape")
                    ->AddComponent<platform::ui::ScreenShapeSwitch>();
  // The callback keeps a Ref rather than a plain pointer and asks it on each change, so it does
  // nothing once the camera is gone. The landscape value 50 matches the one set in BuildCamera.
  platform::Ref<platform::Camera> view(camera.gameObject().GetComponent<platform::Camera>());
  shape->onAspectChanged.Add(*shape, [view](bool portrait) {
    if (platform::Camera* lens = view.Get()) lens->fieldOfView = portrait ? 72.0f : 50.0f;
  });
}

void BuildPanels(GameObject& canvas) {
  // Controller and references are added before any row is built, so they exist while the builders
  // run.
  canvas.AddComponent<UiHomeSceneController>();
  auto* references = canvas.AddComponent<UiHomeSceneReferences>();
  GameObject* panels = platform::ui::UiFactory::CreateObject(canvas, "HomePanels");
  panels->GetComponent<platform::ui::RectTransform>()->Stretch();
  // A row whose name has no matching reference field is not built at all. Each field is filled
  // before the next row starts, so later builders can rely on earlier frames. All rows receive the
  // same parent.
  for (const HomePanelRow& row : HomePanelTable())
    if (UiHomeSceneReferences::Panel* field = references->Find(row.frame)) *field = row.build(*panels, row);
}

}  // namespace

platform::Routine BuildHomeScene(platform::Scene&) {
  // Each wait for the next frame below splits the loading, so the scene is visible in a half-built
  // state between steps.
  GameObject* showroom = BuildShowroom();
  BuildSkyAndSun();
  co_await platform::NextFrame{};

  auto* home = GameObject::Create("HomeSceneManager")->AddComponent<HomeSceneManager>();
  home->Vehicle_Camera = BuildCamera(*showroom);
  // The showroom may lack this marker, for instance when it is a placeholder; the manager's field
  // then keeps its default.
  if (platform::Transform* reference = showroom->transform().FindDeep("CarReference"))
    home->CarReference = &reference->gameObject();
  BuildMusic();
  co_await platform::NextFrame{};

  platform::ui::Canvas* canvas = platform::ui::UiFactory::CreateCanvas("HomeCanvas");
  BuildPanels(canvas->gameObject());
  // Needs the camera stored in the manager above, which is dereferenced without a check.
  FollowScreenShape(canvas->gameObject(), *home->Vehicle_Camera);
  co_await platform::NextFrame{};

  BuildPopUp(canvas->gameObject());
}

bool HomeIsInteractive() {
  const platform::Scene* active = platform::SceneManager::GetActiveScene();
  // The service is tested here because the code below fetches it without checking.
  if (active == nullptr || active->Name() != "HomeScene" || !platform::FindService<platform::ui::UiSystem>())
    return false;
  GameObject* play = platform::ui::UiDriver::Find("startGameButton");
  // The play button does not exist until the panels have been built, so an early call ends here
  // with false.
  if (play == nullptr) return false;
  const GameObject* hit = platform::Service<platform::ui::UiSystem>().Events().Raycast(
      platform::ui::UiDriver::PointOf("startGameButton"));
  // Being on top is not enough: a panel still fading in or a group switched off would not take the
  // click. An absent transition or group counts as no obstacle.
  const auto* fade = play->GetComponentInParent<platform::ui::PanelTransition>();
  const auto* group = play->GetComponentInParent<platform::ui::CanvasGroup>();
  // The ray may strike the button's icon or caption, so the hit is traced up to its Button before
  // comparing. Anything covering the button, such as a pop-up, leads to another object and gives
  // false.
  return hit != nullptr &&
         hit->GetComponentInParent<platform::ui::Button>() == play->GetComponent<platform::ui::Button>() &&
         (fade == nullptr || fade->Progress() >= 1.0f) && (group == nullptr || group->interactable);
}

}  // namespace TeamplateGame
