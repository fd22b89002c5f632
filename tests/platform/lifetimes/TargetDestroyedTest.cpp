// Every kind of component that keeps a reference to another object across frames, with
// that target destroyed first (now, or at the end of the frame): the holder reads the
// reference as gone and the frames after run clean. A stale pointer read here is a
// use-after-free, which the sanitizer build reports.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSound.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/FollowCamera.h"
#include "platform/core/Object.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiFactory.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// What a case builds: the holder, the target to destroy, what the game does with the holder
// every frame afterwards (it may expect things too) and what must hold at the end.
struct Built {
  // Must not be null. It may be the very object that carries the target component, and it is
  // itself destroyed at the end of the test.
  GameObject* holder = nullptr;
  // A case sets this or targetComponent and leaves the other null; the test destroys whichever is
  // set.
  GameObject* targetObject = nullptr;    // either a whole object ...
  Component* targetComponent = nullptr;  // ... or one component
  // Called once straight after the target is gone, before the next frame can tidy up, and then
  // after each of five frames.
  std::function<void()> use = [] {};
  // Called once after those frames, while the holder is still alive.
  std::function<void()> check = [] {};
};

// Declared ahead because the two types need each other: a case's build function takes the fixture,
// and the fixture's parameter type contains the case.
class TargetDestroyed;
struct LifetimeCase {
  const char* name;
  std::function<Built(TargetDestroyed&)> build;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

// The bool picks how the target goes: true destroys it at once, false at the end of the frame. The
// using declarations make the inherited helpers public, because the case lambdas call them from
// outside the class.
class TargetDestroyed : public PhysicsFixture,
                        public ::testing::WithParamInterface<std::tuple<LifetimeCase, bool>> {
 public:
  using PhysicsFixture::BodyBox;
  using PhysicsFixture::Ground;
  using PhysicsFixture::Steps;
  using PhysicsFixture::world_;

  // A character standing on a kinematic platform (a box body whose top is 1 m up).
  CharacterMotor* WalkerOnPlatform(GameObject*& platform) {
    // The platform is handed back through the reference, since the cases destroy it or its body.
    // Its top is at 0.75 + 0.5 / 2 = 1 m.
    platform = BodyBox({0.0f, 0.75f, 0.0f}, {4.0f, 0.5f, 4.0f}, 100.0f, "Platform");
    // Kinematic, so it hangs in place with nothing under it; a dynamic body would fall and take
    // the walker along.
    platform->GetComponent<Rigidbody>()->IsKinematic(true);
    GameObject* walker = GameObject::Create("Walker");
    // Starts 5 cm above the platform and settles onto it during the ten steps, so the motor finds
    // its ground by itself.
    walker->transform().Position({0.0f, 1.05f, 0.0f});
    auto* motor = walker->AddComponent<CharacterMotor>();
    Steps(10);
    EXPECT_TRUE(motor->IsGrounded());
    return motor;
  }
  // A box body resting on a wheel collider at each corner, over a static floor.
  GameObject* Cart(glm::vec3 at) {
    // The floor's top is at y = 0 whatever at.y is, so the cart needs at.y = 0 for its wheels to
    // reach it. The body then spans 0.4 to 0.8 m, which leaves the wheels to carry it.
    StaticBox({at.x, -0.5f, at.z}, {20.0f, 1.0f, 20.0f}, "Floor");
    GameObject* cart = BodyBox(at + glm::vec3(0.0f, 0.6f, 0.0f), {1.6f, 0.4f, 3.0f}, 400.0f, "Cart");
    for (glm::vec3 corner : {glm::vec3(-0.7f, 0, -1.2f), glm::vec3(0.7f, 0, -1.2f), glm::vec3(-0.7f, 0, 1.2f),
                             glm::vec3(0.7f, 0, 1.2f)}) {
      GameObject* wheel = GameObject::Create("Wheel");
      // False makes the wheel start from the cart's own pose; the corner below is then an offset
      // from the cart's centre.
      wheel->transform().SetParent(&cart->transform(), false);
      wheel->transform().LocalPosition(corner);
      auto* wc = wheel->AddComponent<WheelCollider>();
      wc->suspensionSpring = {20000.0f, 2000.0f, 0.0f};
    }
    return cart;
  }
  static WheelCollider* FirstWheel(GameObject* cart) { return cart->GetComponentInChildren<WheelCollider>(); }
};

// The table holds functions, not built objects: each build runs inside the test body, when the
// fixture's world exists.
const LifetimeCase kCases[] = {
    {"ToggleOutlivesItsGroup",
     [](TargetDestroyed&) {
       ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
       auto* group =
           ui::UiFactory::CreateObject(canvas->gameObject(), "Group")->AddComponent<ui::ToggleGroup>();
       ui::Toggle* toggle = ui::UiFactory::CreateToggle(canvas->gameObject(), "Sound", "Sound", true);
       toggle->Group(group);
       // The target is the ToggleGroup component alone; the object that carried it stays. OnSubmit
       // works the toggle as a player would once its group is gone.
       return Built{&toggle->gameObject(), nullptr, group, [toggle] { toggle->OnSubmit(); },
                    [toggle] { EXPECT_EQ(toggle->Group(), nullptr); }};
     }},
    {"ToggleGroupOutlivesAToggleThatNeverWoke",
     [](TargetDestroyed&) {
       ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
       auto* group =
           ui::UiFactory::CreateObject(canvas->gameObject(), "Group")->AddComponent<ui::ToggleGroup>();
       GameObject* hidden = ui::UiFactory::CreateObject(canvas->gameObject(), "Hidden");
       // Has to come before AddComponent, because a component added to an active object would
       // wake.
       hidden->SetActive(false);
       hidden->AddComponent<ui::Toggle>()->Group(group);  // inactive: no Awake, so no OnDestroy to leave
       // Here the group is the holder. It gets no notice that the toggle has gone, so its member
       // list has to find that out by itself.
       return Built{&group->gameObject(), hidden, nullptr, [group] { (void)group->ActiveToggle(); },
                    [group] { EXPECT_TRUE(group->Toggles().empty()); }};
     }},
    {"CharacterOutlivesTheFloorItStandsOn",
     [](TargetDestroyed& t) {
       GameObject* floor = nullptr;
       CharacterMotor* motor = t.WalkerOnPlatform(floor);
       return Built{&motor->gameObject(), floor, nullptr,
                    [motor] {
                      motor->Move({1.0f, 0.0f, 0.0f});
                      // Reading the name touches the ground's memory, so a stale pointer fails
                      // here instead of passing unnoticed.
                      if (Collider* ground = motor->Ground()) (void)ground->gameObject().Name();
                    },
                    [motor] { EXPECT_EQ(motor->Ground(), nullptr); }};
     }},
    {"CharacterOutlivesTheBodyOfItsMovingFloor",
     [](TargetDestroyed& t) {
       GameObject* floor = nullptr;
       CharacterMotor* motor = t.WalkerOnPlatform(floor);
       return Built{&motor->gameObject(), nullptr, floor->GetComponent<Rigidbody>(),
                    [motor] {
                      // A small move keeps the walker on the platform: even if each call shifted
                      // it by the full 0.2 m, six calls make 1.2 m, and the edge is 2 m from the
                      // middle.
                      motor->Move({0.2f, 0.0f, 0.0f});
                    },
                    [motor, floor] {
                      EXPECT_TRUE(motor->IsGrounded()) << "the collider stays, now static";
                      // ASSERT, because the next line dereferences the ground. The floor object is
                      // still alive, as only its Rigidbody was destroyed, so comparing against it
                      // is valid.
                      ASSERT_NE(motor->Ground(), nullptr);
                      EXPECT_EQ(&motor->Ground()->gameObject(), floor);
                    }};
     }},
    {"WheelOutlivesItsRigidbody",
     [](TargetDestroyed& t) {
       GameObject* cart = t.Cart({0.0f, 0.0f, 40.0f});
       // Gives the suspension time to settle, so that the wheel is in contact before its body
       // goes.
       t.Steps(30);
       WheelCollider* wheel = TargetDestroyed::FirstWheel(cart);
       EXPECT_TRUE(wheel->IsGrounded());
       // Torque is still set every frame, so the wheel keeps being driven with no body to push.
       return Built{cart, nullptr, cart->GetComponent<Rigidbody>(), [wheel] { wheel->motorTorque = 50.0f; },
                    [wheel] {
                      EXPECT_EQ(wheel->AttachedRigidbody(), nullptr);
                      EXPECT_FALSE(wheel->IsGrounded()) << "a wheel with no body carries nothing";
                    }};
     }},
    {"WheelOutlivesTheGroundItTouches",
     [](TargetDestroyed& t) {
       GameObject* cart = t.Cart({0.0f, 0.0f, 80.0f});
       t.Steps(30);
       WheelCollider* wheel = TargetDestroyed::FirstWheel(cart);
       WheelHit hit;
       EXPECT_TRUE(wheel->GetGroundHit(hit));
       // Takes the target from the contact itself, which guarantees that the destroyed object is
       // the one the wheel remembers.
       GameObject* floor = &hit.collider->gameObject();
       return Built{cart, floor, nullptr,
                    [wheel] {
                      WheelHit now;
                      // Straight after the destruction no physics step has run, so the wheel may
                      // still report its last contact. That is allowed as long as the collider in
                      // it reads as null.
                      if (wheel->GetGroundHit(now)) {
                        EXPECT_EQ(now.collider, nullptr) << "the last contact names a destroyed collider";
                        if (now.collider) (void)now.collider->gameObject().Name();
                      }
                    },
                    [wheel] { EXPECT_FALSE(wheel->IsGrounded()); }};
     }},
    {"RigidbodyOutlivesOneOfItsColliders",
     [](TargetDestroyed& t) {
       GameObject* body = t.BodyBox({0.0f, 5.0f, 120.0f}, {1.0f, 1.0f, 1.0f}, 10.0f, "Crate");
       // Keeps the crate at y = 5, where the ray expects it.
       body->GetComponent<Rigidbody>()->IsKinematic(true);
       t.Steps(2);
       PhysicsWorld* world = &t.world_;
       return Built{
           body, nullptr, body->GetComponent<BoxCollider>(),
           [world] {
             RaycastHit hit;
             // The ray runs from y = 10 down to y = -10, right through where the crate is. A hit
             // with no collider is accepted; a hit that names one must name a live crate.
             if (world->Raycast({0.0f, 10.0f, 120.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f) && hit.collider) {
               EXPECT_EQ(hit.collider->gameObject().Name(), "Crate");
             }
           },
           [body] {
             // The box was the body's one collider, so the list must end up empty and not keep an
             // entry for it.
             const auto& shape = body->GetComponent<Rigidbody>()->ShapeColliders();
             EXPECT_TRUE(shape.empty());
           }};
     }},
    {"TriggerOutlivesTheBodyItRodeWith",
     [](TargetDestroyed& t) {
       GameObject* body = t.BodyBox({0.0f, 5.0f, 160.0f}, {1.0f, 1.0f, 1.0f}, 10.0f, "Boat");
       body->GetComponent<Rigidbody>()->IsKinematic(true);
       GameObject* sensor = GameObject::Create("Sensor");
       sensor->transform().SetParent(&body->transform(), false);
       auto* trigger = sensor->AddComponent<SphereCollider>();
       trigger->IsTrigger(true);
       t.Steps(2);
       // Confirms that the trigger did attach to the body above it; otherwise the null expected at
       // the end would prove nothing.
       EXPECT_EQ(trigger->AttachedRigidbody(), body->GetComponent<Rigidbody>());
       // Also needed so that the sensor survives: destroying the body's object takes its children
       // with it.
       sensor->transform().SetParent(nullptr, true);  // leaves the body's tree, still riding with it
       PhysicsWorld* world = &t.world_;
       return Built{
           sensor, body, nullptr,
           [world] {
             RaycastHit hit;
             // Collide makes the ray report triggers, and the sensor is a trigger. The hit's
             // rigidbody is the reference that could be stale.
             if (world->Raycast({0.0f, 10.0f, 160.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f,
                                PhysicsWorld::DefaultRaycastLayers(), QueryTriggerInteraction::Collide) &&
                 hit.rigidbody)
               (void)hit.rigidbody->gameObject().Name();
           },
           [trigger] { EXPECT_EQ(trigger->AttachedRigidbody(), nullptr); }};
     }},
    {"EngineSoundOutlivesItsVehicle",
     [](TargetDestroyed& t) {
       t.Ground();
       GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 200.0f});
       auto* sound = car->AddComponent<EngineSound>();
       sound->FollowVehicle<VehicleController>();
       t.Steps(5);
       EXPECT_EQ(sound->FollowedVehicle(), car->GetComponent<VehicleController>());
       // The sound and the vehicle's controller sit on the same car, and only the controller goes.
       // Nothing needs calling in between: the frames themselves run the sound.
       return Built{car, nullptr, car->GetComponent<VehicleController>(), [] {},
                    [sound] { EXPECT_EQ(sound->FollowedVehicle(), nullptr); }};
     }},
    {"EngineSoundOutlivesItsSources",
     [](TargetDestroyed& t) {
       GameObject* car = GameObject::Create("Car");
       auto* sound = car->AddComponent<EngineSound>();
       t.Steps(2);
       // Setting the volume has to reach the source that is left and pass over the destroyed one.
       return Built{car, nullptr, sound->EngineSource(), [sound] { sound->Volume(0.5f); },
                    [sound] {
                      EXPECT_EQ(sound->EngineSource(), nullptr);
                      ASSERT_NE(sound->TyreSource(), nullptr);
                      EXPECT_FLOAT_EQ(sound->TyreSource()->Volume(), 0.5f)
                          << "the other source still follows";
                    }};
     }},
    {"VehicleOutlivesAWheel",
     [](TargetDestroyed& t) {
       t.Ground();
       GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 240.0f});
       auto* controller = car->GetComponent<VehicleController>();
       t.Steps(5);
       // Destroys the wheel's whole object, a part of the car, while the car stays. Full gas then
       // makes the controller drive with a wheel missing.
       return Built{car, &controller->FrontLeftWheelCollider->gameObject(), nullptr,
                    [controller] { controller->gasInput = 1.0f; },
                    [controller] { EXPECT_TRUE(controller->FrontLeftWheelCollider == nullptr); }};
     }},
    {"CarCameraOutlivesItsCar",
     [](TargetDestroyed& t) {
       t.Ground();
       GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 280.0f});
       auto* camera = GameObject::Create("Camera")->AddComponent<VehicleCamera>();
       camera->SetTarget(car);
       t.Steps(5);
       // The camera is an object of its own, so it survives the car. Changing the view every frame
       // exercises each switch with no car to look at.
       return Built{&camera->gameObject(), car, nullptr, [camera] { camera->ChangeCamera(); },
                    [camera] { EXPECT_TRUE(camera->playerCar == nullptr); }};
     }},
    {"FollowCameraOutlivesItsTarget",
     [](TargetDestroyed& t) {
       GameObject* walker = GameObject::Create("Walker");
       auto* camera = GameObject::Create("Camera")->AddComponent<FollowCamera>();
       camera->SetTarget(walker);
       t.Steps(2);
       // Orbiting goes on after the walker is gone, so the camera keeps handling input without a
       // point to circle.
       return Built{&camera->gameObject(), walker, nullptr, [camera] { camera->Orbit(5.0f, 0.0f); },
                    [camera] { EXPECT_EQ(camera->Target(), nullptr); }};
     }},
    {"CharacterInputOutlivesItsView",
     [](TargetDestroyed& t) {
       GameObject* walker = GameObject::Create("Walker");
       walker->AddComponent<CharacterMotor>();
       auto* input = walker->AddComponent<CharacterInput>();
       GameObject* view = GameObject::Create("View");
       // The view is a separate object, not a child of the walker, so each can be destroyed
       // without the other.
       input->view = view;
       t.Steps(2);
       return Built{walker, view, nullptr, [] {}, [input] { EXPECT_TRUE(input->view == nullptr); }};
     }},
    {"WheelOutlivesItsModel",
     [](TargetDestroyed& t) {
       t.Ground();
       GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 320.0f});
       VehicleWheel* wheel = car->GetComponent<VehicleController>()->RearRightWheelCollider.Get();
       t.Steps(2);
       // Only the visible model goes. The wheel that refers to it stays on the car and keeps
       // running in the frames that follow.
       return Built{car, wheel->wheelModel.Get(), nullptr, [] {},
                    [wheel] { EXPECT_TRUE(wheel->wheelModel == nullptr); }};
     }},
    {"SliderOutlivesItsFill",
     [](TargetDestroyed&) {
       ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
       ui::Slider* slider = ui::UiFactory::CreateSlider(canvas->gameObject(), "Volume", 0.0f, 1.0f, 0.5f);
       // Moving from 0.5 to 0.75 is a real change, so the slider has to react without its fill and
       // still store the new value.
       return Built{&slider->gameObject(), &slider->fillRect->gameObject(), nullptr,
                    [slider] { slider->Value(0.75f); },
                    [slider] {
                      EXPECT_TRUE(slider->fillRect == nullptr);
                      EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
                    }};
     }},
    {"ButtonOutlivesItsGraphic",
     [](TargetDestroyed&) {
       ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
       ui::Button* button = ui::UiFactory::CreateButton(canvas->gameObject(), "Play", "Play");
       return Built{&button->gameObject(), nullptr, button->targetGraphic.Get(),
                    [button] { button->Interactable(!button->Interactable()); },
                    [button] { EXPECT_TRUE(button->targetGraphic == nullptr); }};
     }},
    {"ScrollViewOutlivesItsContent",
     [](TargetDestroyed&) {
       ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Canvas");
       ui::ScrollRect* scroll = ui::UiFactory::CreateScrollView(canvas->gameObject(), "Rooms");
       // Sets a scroll position when there is no content left to move.
       return Built{&scroll->gameObject(), &scroll->content->gameObject(), nullptr,
                    [scroll] { scroll->VerticalNormalizedPosition(0.5f); },
                    [scroll] { EXPECT_TRUE(scroll->content == nullptr); }};
     }},
};

TEST_P(TargetDestroyed, NextFramesRunClean) {
  const auto& [c, immediate] = GetParam();
  Built s = c.build(*this);
  ASSERT_NE(s.holder, nullptr);
  // Taken before the destruction, because afterwards the raw pointers in s may not be read. A Ref
  // compares equal to null once its object is gone.
  const Ref<GameObject> targetObject(s.targetObject);
  const Ref<Component> targetComponent(s.targetComponent);
  ASSERT_TRUE(targetObject || targetComponent) << "the case names a live target";
  if (immediate) {
    if (s.targetObject) DestroyImmediate(s.targetObject);
    if (s.targetComponent) DestroyImmediate(s.targetComponent);
  } else {
    if (s.targetObject) Destroy(s.targetObject);
    if (s.targetComponent) Destroy(s.targetComponent);
    Steps(1);  // gone at the end of this frame
  }
  // The handle for the target the case did not set was null from the start, so this really tests
  // the other one.
  ASSERT_TRUE(targetObject == nullptr && targetComponent == nullptr);
  // In the immediate variant no frame has run since the destruction, so this call meets the holder
  // before it could update.
  s.use();
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    s.use();
  }
  s.check();
  // The holder's own teardown reads its references one last time.
  DestroyImmediate(s.holder);
  // One more frame catches systems that still hold on to the destroyed holder.
  Steps(1);
}

// Combine runs each case in both variants, and the suffix tells them apart, as in
// "SliderOutlivesItsFill_Now". Case names must be unique and made of letters, digits or
// underscores to form valid test names.
INSTANTIATE_TEST_SUITE_P(Holders, TargetDestroyed,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Now" : "_AtEndOfFrame");
                         });

}  // namespace
}  // namespace platform
