// Trigger callbacks on both sides, and what rays see.
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// Records every trigger callback with the step it came in and the other collider's object.
struct TriggerLog : Component {
  TIDECROSS_CLONEABLE(TriggerLog)
  struct Entry {
    std::string kind;
    std::string other;
    int step;
  };
  std::vector<Entry> entries;
  // Compares by text, and each true comparison adds 1 to the int. A kind that was never logged
  // gives 0, so an empty log is fine here.
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
  void Add(const char* kind, Collider& other) {
    // The name is copied into the entry at the moment of the callback, so the log stays readable
    // after the other object is destroyed. The step comes from the world's own counter, which lets
    // tests check that calls fall on consecutive steps.
    entries.push_back({kind, other.gameObject().Name(), Service<PhysicsWorld>().StepCount()});
  }
  void OnTriggerEnter(Collider& other) override { Add("enter", other); }
  void OnTriggerStay(Collider& other) override { Add("stay", other); }
  void OnTriggerExit(Collider& other) override { Add("exit", other); }
};

// Enter once, then stay on every step, then exit once, all about `other`.
void ExpectOneVisit(const TriggerLog& log, const std::string& other, int minStays) {
  // front() and back() below need at least one entry. ASSERT returns from this helper alone; the
  // calling test carries on.
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.Count("enter"), 1);
  EXPECT_EQ(log.Count("exit"), 1);
  EXPECT_GE(log.Count("stay"), minStays);
  EXPECT_EQ(log.entries.front().kind, "enter");
  EXPECT_EQ(log.entries.back().kind, "exit");
  // Skips the first entry (the enter) and the last (the exit). Writing i + 1 < size() instead of
  // subtracting from size() avoids unsigned wrap-around on a short log.
  for (size_t i = 1; i + 1 < log.entries.size(); ++i) {
    EXPECT_EQ(log.entries[i].kind, "stay");
    // The first stay is measured against the enter: entered on step 36, the stays must read 37, 38
    // and so on. A repeated step fails as surely as a skipped one.
    EXPECT_EQ(log.entries[i].step, log.entries[i - 1].step + 1) << "a step without a stay call";
  }
  for (const auto& e : log.entries) EXPECT_EQ(e.other, other);
}

class TriggerTest : public PhysicsFixture {
 protected:
  // A body gliding along +x at 5 m/s without gravity, through whatever sits at the origin.
  GameObject* Glider(std::string name = "Glider") {
    // This changes gravity for the whole world of the test, so other bodies in it float too.
    // Without it the glider would fall out of the line through the origin.
    world_.Gravity({0.0f, 0.0f, 0.0f});
    GameObject* go = GameObject::Create(std::move(name));
    go->transform().Position({-5.0f, 0.0f, 0.0f});
    // With this radius the sphere touches a 2 m box at the origin while its centre is between x =
    // -1.5 and 1.5.
    go->AddComponent<SphereCollider>()->Radius(0.5f);
    go->AddComponent<Rigidbody>()->Velocity({5.0f, 0.0f, 0.0f});
    return go;
  }
  GameObject* TriggerBox(glm::vec3 position, std::string name) {
    GameObject* go = StaticBox(position, glm::vec3(2.0f), std::move(name));
    // StaticBox has already added the collider, so it is fetched and switched to a trigger, not
    // added a second time.
    go->GetComponent<BoxCollider>()->IsTrigger(true);
    return go;
  }
};

TEST_F(TriggerTest, ABodyCrossingAStaticTriggerEntersStaysAndExitsOnBothSides) {
  GameObject* water = TriggerBox({0.0f, 0.0f, 0.0f}, "Water");
  GameObject* car = Glider("Car");
  auto* waterLog = water->AddComponent<TriggerLog>();
  auto* carLog = car->AddComponent<TriggerLog>();
  Steps(100);  // 10 m of travel: in at x = -1.5, out at 1.5
  // From -5 plus 10 m of travel. Ending exactly there also shows that the trigger did not slow or
  // deflect the body.
  EXPECT_NEAR(car->transform().Position().x, 5.0f, 0.05f);
  // 100 steps cover 10 m, so a step is 0.1 m and the 3 m of overlap last about 30 steps. Asking
  // for 25 stays leaves room for the enter step and for rounding at both edges.
  ExpectOneVisit(*waterLog, "Car", 25);
  ExpectOneVisit(*carLog, "Water", 25);
}

TEST_F(TriggerTest, ATriggerOnAChildOfABodyCountsForTheBodyAndTheChild) {
  GameObject* wall = StaticBox({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), "Gate");
  wall->GetComponent<BoxCollider>()->IsTrigger(true);
  GameObject* car = Glider("Car");
  GameObject* probe = GameObject::Create("Probe");
  probe->transform().SetParent(&car->transform(), false);
  // Set after parenting, so it is relative to the car and puts the probe at the centre of the
  // car's sphere. The probe has no Rigidbody of its own and is carried by the car's.
  probe->transform().LocalPosition({0.0f, 0.0f, 0.0f});
  probe->AddComponent<BoxCollider>()->IsTrigger(true);
  auto* carLog = car->AddComponent<TriggerLog>();
  auto* probeLog = probe->AddComponent<TriggerLog>();
  auto* gateLog = wall->AddComponent<TriggerLog>();
  Steps(100);
  // The probe hears about its own box alone, so its log is one plain visit. The car's log mixes
  // two overlaps and could not pass this helper, hence the bare counts below.
  ExpectOneVisit(*probeLog, "Gate", 20);
  // The car hears its probe's overlap and its own sphere's (two colliders in the gate).
  EXPECT_EQ(carLog->Count("enter"), 2);
  EXPECT_EQ(carLog->Count("exit"), 2);
  // The gate is told once per collider, not once per body: the sphere and the probe's box each
  // enter.
  EXPECT_EQ(gateLog->Count("enter"), 2);
}

TEST_F(TriggerTest, StaticObjectsNeverTriggerEachOther) {
  GameObject* a = TriggerBox({0.0f, 0.0f, 0.0f}, "A");
  // A spans x -1 to 1 and B spans -0.5 to 1.5, so they truly overlap. An empty log therefore comes
  // from both being static, not from distance.
  StaticBox({0.5f, 0.0f, 0.0f}, glm::vec3(2.0f), "B");
  auto* log = a->AddComponent<TriggerLog>();
  Steps(10);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(TriggerTest, ASleepingBodyInsideATriggerStaysIn) {
  Ground();
  GameObject* zone = TriggerBox({0.0f, 1.0f, 0.0f}, "Zone");
  // The crate's bottom starts at y = 0.1 and drops onto the ground, and the zone covers y 0 to 2.
  // It is inside from the start and never leaves.
  GameObject* box = BodyBox({0.0f, 0.6f, 0.0f}, glm::vec3(1.0f), 1.0f, "Crate");
  auto* log = zone->AddComponent<TriggerLog>();
  Steps(300);
  // The checks below prove something about sleeping bodies only if the crate really has fallen
  // asleep by now.
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 0);
  EXPECT_EQ(log->entries.back().kind, "stay");
  // The last stay must carry the current step. Stays that stopped when the body fell asleep would
  // pass the checks above but fail this one.
  EXPECT_EQ(log->entries.back().step, world_.StepCount());
}

TEST_F(TriggerTest, ADestroyedColliderLeavesWithoutCallbacksOrDanglingPairs) {
  GameObject* zone = TriggerBox({0.0f, 0.0f, 0.0f}, "Zone");
  GameObject* car = Glider("Car");
  auto* log = zone->AddComponent<TriggerLog>();
  // 4 m of travel puts the car at x = -1: past the entry at -1.5 and well short of the exit at
  // 1.5.
  Steps(40);
  ASSERT_EQ(log->Count("enter"), 1);
  // The car pointer must not be used after this. The steps that follow run with the pair's other
  // collider gone.
  DestroyImmediate(car);
  Steps(5);
  EXPECT_EQ(log->Count("exit"), 0);
  // The newest entry is still a stay from before the destruction: the zone is not told that the
  // car has gone.
  EXPECT_EQ(log->entries.back().kind, "stay");
}

class RaycastTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    // The layer numbers must match those given to Layer() in this fixture, and the name is what
    // GetMask looks up in the table test.
    Layers::Register("Ignore Raycast", 2);
    Layers::Register("WaterPlane", 4);
    near_ = StaticBox({0.0f, 0.0f, -5.0f}, glm::vec3(2.0f), "Near");       // face at z = -4
    far_ = StaticBox({0.0f, 0.0f, -10.0f}, glm::vec3(2.0f), "Far");        // face at z = -9
    water_ = StaticBox({0.0f, 0.0f, -2.0f}, {4.0f, 4.0f, 0.2f}, "Water");  // face at z = -1.9
    water_->GetComponent<BoxCollider>()->IsTrigger(true);
    water_->Layer(4);
    // The boxes are changed after they are created, and each test here runs at least one step
    // between such changes and its first ray.
    Steps(1);
  }
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
  GameObject* water_ = nullptr;
};

TEST_F(RaycastTest, MasksDistancesAndTriggersDecideTheNearestHit) {
  const glm::vec3 origin(0.0f), forward(0.0f, 0.0f, -1.0f);
  struct Case {
    const char* what;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // null: no hit
    // Not read for the rows that expect no hit, so their 0 is filler.
    float distance;
  } cases[] = {
      {"default sees the water trigger first", 100.0f, PhysicsWorld::DefaultRaycastLayers(),
       QueryTriggerInteraction::UseGlobal, "Water", 1.9f},
      {"ignoring triggers", 100.0f, PhysicsWorld::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore,
       "Near", 4.0f},
      {"water layer only", 100.0f, LayerMask::GetMask({"WaterPlane"}), QueryTriggerInteraction::UseGlobal,
       "Water", 1.9f},
      {"too short", 1.5f, PhysicsWorld::DefaultRaycastLayers(), QueryTriggerInteraction::UseGlobal, nullptr,
       0.0f},
      {"just long enough", 4.1f, PhysicsWorld::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore,
       "Near", 4.0f},
      {"a layer with nothing", 100.0f, 1u << 7, QueryTriggerInteraction::UseGlobal, nullptr, 0.0f},
  };
  // With triggers ignored, the water at 1.9 is passed over and the ray goes on to Near at 4.0,
  // which a limit of 4.1 still reaches. A limit of 1.5 ends before the water's face.
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = world_.Raycast(origin, forward, hit, c.maxDistance, c.mask, c.triggers);
    // A wrong hit or miss ends the test here, so hit is never read without a real hit behind it.
    ASSERT_EQ(got, c.expected != nullptr) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    // The ray starts at the origin and runs along -z, so a hit at distance 1.9 lies at z = -1.9.
    // The normal points back at the ray, along +z.
    EXPECT_NEAR(hit.point.z, -c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f) << c.what;
  }
}

TEST_F(RaycastTest, IgnoreRaycastLayerAndTheGlobalTriggerSwitchHideObjects) {
  near_->Layer(2);
  Steps(1);
  RaycastHit hit;
  // This call leaves the trigger argument at its default, which follows the global switch. Water
  // is skipped for being a trigger and Near for its layer, so the ray reaches Far.
  world_.queriesHitTriggers = false;
  ASSERT_TRUE(world_.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Far");
  // An explicit Collide wins over the switch, which is still off. The full mask brings Near back
  // too, but the water is nearer.
  ASSERT_TRUE(world_.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, hit, 100.0f, ~0u,
                             QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Water");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  const auto hits = world_.RaycastAll({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().Name(), "Water");
  EXPECT_EQ(hits[1].collider->gameObject().Name(), "Near");
  EXPECT_EQ(hits[2].collider->gameObject().Name(), "Far");
  // Cast the other way, along +z, where the fixture has no boxes: a miss is an empty list.
  EXPECT_TRUE(world_.RaycastAll({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}).empty());
}

TEST_F(RaycastTest, ARayNamesTheChildColliderOfACompoundBodyItHits) {
  world_.Gravity({0.0f, 0.0f, 0.0f});
  GameObject* body = GameObject::Create("Truck");
  body->transform().Position({10.0f, 0.0f, 0.0f});
  // The parts end up at world x = 9 and x = 11, each with a default box 1 m across, leaving a gap
  // between them.
  for (const auto& [name, x] : {std::pair{"Cab", -1.0f}, std::pair{"Bed", 1.0f}}) {
    GameObject* part = GameObject::Create(name);
    part->transform().SetParent(&body->transform(), false);
    part->transform().LocalPosition({x, 0.0f, 0.0f});
    part->AddComponent<BoxCollider>();
  }
  // Added after the children, so the body has to take in colliders that already exist below it.
  Rigidbody* rb = body->AddComponent<Rigidbody>();
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(world_.Raycast({11.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Bed");
  // The hit names the child that owns the collider, but its rigidbody is the one on the parent.
  EXPECT_EQ(hit.rigidbody, rb);
  ASSERT_TRUE(world_.Raycast({9.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Cab");
  // From y = 5 down to the top of the box at y = 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, MeshesHeightFieldsAndCapsulesAreHitWhereTheirSurfaceIs) {
  GameObject* mesh = GameObject::Create("Ramp");
  mesh->transform().Position({30.0f, 0.0f, 0.0f});
  // A slope rising 1 m per metre along +x.
  mesh->AddComponent<MeshCollider>()->SetMesh({{-2, -2, -2}, {2, 2, -2}, {2, 2, 2}, {-2, -2, 2}},
                                              {0, 1, 2, 0, 2, 3});
  GameObject* field = GameObject::Create("Terrain");
  field->transform().Position({60.0f, 0.0f, 0.0f});
  // Nine samples 2 m apart make a 4 m square centred on the object, so the middle sample is at x =
  // 60 and a corner at x = 62, z = 2.
  field->AddComponent<HeightFieldCollider>()->SetHeights(3, 3, {1, 1, 1, 1, 3, 1, 1, 1, 1}, 2.0f);
  GameObject* pill = GameObject::Create("Pill");
  pill->transform().Position({90.0f, 0.0f, 0.0f});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->Radius(0.5f);
  // The height includes the round ends: 3 m in all puts the top at y = 1.5, not at 2.0.
  capsule->Height(3.0f);
  Steps(1);
  struct Case {
    glm::vec3 from;
    const char* name;
    float surfaceY;
  } cases[] = {{{31.0f, 10.0f, 0.0f}, "Ramp", 1.0f},
               {{60.005f, 10.0f, 0.005f}, "Terrain", 3.0f},  // the raised middle sample
               {{61.99f, 10.0f, 1.99f}, "Terrain", 1.0f},    // near a corner sample
               {{90.0f, 10.0f, 0.0f}, "Pill", 1.5f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world_.Raycast(c.from, {0.0f, -1.0f, 0.0f}, hit)) << c.name;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.name);
    // The rays miss the samples by up to a centimetre. Near the peak the ground falls 2 m over 2
    // m, so the tolerance has to cover that small drop.
    EXPECT_NEAR(hit.point.y, c.surfaceY, 0.02f) << c.name << " from x " << c.from.x;
  }
}

}  // namespace
}  // namespace platform
