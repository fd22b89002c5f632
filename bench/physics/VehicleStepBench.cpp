// One physics step with N cars on flat ground: this engine's vehicle controller (wheel
// colliders, engine, gearbox, aids) against Bullet's own btRaycastVehicle doing the same
// number of cars in a bare Bullet world. Also the heap each car takes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "samples/VehicleTestbed.h"

namespace {

using namespace platform;
// The engine's fixed step and both worlds' Step calls use this one value, so the two sides
// simulate the same 0.02 s per iteration.
constexpr float kStep = 0.02f;
constexpr int kLap = 1000;  // steps before the cars go back to the start, well inside the ground

// Counts malloc's in-use bytes for the whole process, so only the difference between two readings
// means anything.
size_t HeapInUse() { return mallinfo2().uordblks; }

// Rows of eight, 6 apart in x and 10 in z; the integer division picks the row. Car 10 gives x = 2
// * 6 = 12, z = 1 * 10 = 10.
glm::vec3 Slot(int i) { return {float(i % 8) * 6.0f, 1.0f, float(i / 8) * 10.0f}; }

// Our cars, cruising at part throttle with a slow weave so every aid has work to do.
struct OurWorld {
  explicit OurWorld(int cars) : engine(Config()) {
    samples::VehicleTestbed::BuildGround();
    // Read after the engine and ground exist, so that only what the cars add is divided among
    // them.
    const size_t before = HeapInUse();
    for (int i = 0; i < cars; ++i)
      controllers.push_back(
          VehicleBuilder::Create(VehicleTuning{}, Slot(i))->GetComponent<VehicleController>());
    bytesPerCar = double(HeapInUse() - before) / cars;
    // Two simulated seconds to settle before the throttle is set; the heap figure is already taken
    // by then.
    for (int i = 0; i < 100; ++i) engine.Step(kStep);
    for (VehicleController* c : controllers) c->gasInput = 0.5f, c->maxspeed = 60.0f;
  }
  // Static because the constructor's initializer list calls it before any member exists.
  static EngineConfig Config() {
    EngineConfig config;
    config.fixedDeltaTime = kStep;
    config.clock = std::make_shared<ManualClock>();
    return config;
  }
  void Step(int n) {
    for (size_t i = 0; i < controllers.size(); ++i) {
      VehicleController* c = controllers[i];
      // Steering flips every 100 steps: -0.3 for n = 0 to 99, 0.3 for 100 to 199, and so on.
      c->steerInput = (n / 100) % 2 ? 0.3f : -0.3f;
      if (n % kLap == kLap - 1) c->transform().Position(Slot(int(i)));  // back to the start, still moving
    }
    engine.Step(kStep);
  }
  Engine engine;
  std::vector<VehicleController*> controllers;
  double bytesPerCar = 0.0;
};

// The same cars as Bullet's ray-cast vehicles: same mass, body box, wheels and springs.
struct BulletWorld {
  explicit BulletWorld(int cars) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
    world->setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    // Zero mass makes the body static in Bullet.
    groundBody = std::make_unique<btRigidBody>(0.0f, nullptr, ground.get());
    world->addRigidBody(groundBody.get());
    const VehicleTuning car;
    // btBoxShape takes half extents, hence the 0.5.
    chassis = std::make_unique<btBoxShape>(btVector3(car.bodySize.x, car.bodySize.y, car.bodySize.z) * 0.5f);
    compound = std::make_unique<btCompoundShape>();
    // The box is shifted inside a compound so the body's origin, its centre of mass, need not be
    // the box's centre.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, car.bodyCenterY, 0)),
                            chassis.get());
    btVector3 inertia;
    compound->calculateLocalInertia(car.mass, inertia);
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(world.get());
    const size_t before = HeapInUse();
    for (int i = 0; i < cars; ++i) {
      const glm::vec3 at = Slot(i);
      auto body = std::make_unique<btRigidBody>(car.mass, nullptr, compound.get(), inertia);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      // Bullet would otherwise put a resting car to sleep and its steps would cost less.
      body->setActivationState(DISABLE_DEACTIVATION);
      world->addRigidBody(body.get());
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = car.spring.spring / (car.mass / 4.0f);
      tuning.m_suspensionDamping = 2.3f;
      tuning.m_suspensionCompression = 4.4f;
      tuning.m_frictionSlip = 1.0f;
      tuning.m_maxSuspensionTravelCm = car.suspensionDistance * 100.0f;
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
      // Right, up and forward are x, y and z, which the wheel mounts and the downward ray below
      // rely on.
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        // Odd wheels sit at +halfTrack, and wheels 0 and 1 are the front axle. Step() counts on
        // this order: it steers 0 and 1 and drives 2 and 3.
        const btVector3 mount(w % 2 ? car.halfTrack : -car.halfTrack, 0.0f,
                              w < 2 ? car.frontAxleZ : car.rearAxleZ);
        vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), car.suspensionDistance,
                          car.wheelRadius, tuning, w < 2);
      }
      world->addVehicle(vehicle.get());
      bodies.push_back(std::move(body));
      vehicles.push_back(std::move(vehicle));
    }
    bytesPerCar = double(HeapInUse() - before) / cars;
    // With zero substeps Bullet advances exactly one step of the time given, without accumulating
    // or interpolating.
    for (int i = 0; i < 100; ++i) world->stepSimulation(kStep, 0, kStep);
  }
  // The world holds raw pointers and is destroyed after the vehicles and bodies, since members go
  // in reverse order, so everything is taken out of it first.
  ~BulletWorld() {
    for (auto& v : vehicles) world->removeVehicle(v.get());
    for (auto& b : bodies) world->removeRigidBody(b.get());
    world->removeRigidBody(groundBody.get());
  }
  void Step(int n) {
    for (size_t i = 0; i < vehicles.size(); ++i) {
      auto& v = vehicles[i];
      if (n % kLap == kLap - 1) {
        // Only the origin is replaced, so the car keeps its heading and velocity.
        btTransform t = bodies[i]->getWorldTransform();
        const glm::vec3 at = Slot(int(i));
        t.setOrigin(btVector3(at.x, at.y, at.z));
        bodies[i]->setWorldTransform(t);
      }
      v->applyEngineForce(800.0f, 2);
      v->applyEngineForce(800.0f, 3);
      const float steer = (n / 100) % 2 ? 0.1f : -0.1f;
      v->setSteeringValue(steer, 0);
      v->setSteeringValue(steer, 1);
    }
    world->stepSimulation(kStep, 0, kStep);
  }
  // The world points at these four, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btCollisionShape> ground, chassis;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> groundBody;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  double bytesPerCar = 0.0;
};

// Building and settling the world happen outside the timed loop. Items are car steps: 1000
// iterations with 32 cars count as 32000.
template <class World>
void BM_Step(benchmark::State& state) {
  World world(int(state.range(0)));
  int n = 0;
  for (auto _ : state) world.Step(n++);
  state.counters["bytes_per_car"] = world.bytesPerCar;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ControllerStep(benchmark::State& state) { BM_Step<OurWorld>(state); }
void BM_BulletRaycastVehicleStep(benchmark::State& state) { BM_Step<BulletWorld>(state); }

// BenchMain.cpp looks results up by name, such as BM_ControllerStep/8, so these counts must match
// its list, and both benchmarks need the same ones.
BENCHMARK(BM_ControllerStep)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_BulletRaycastVehicleStep)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
