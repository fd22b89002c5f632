// Every catalogue car: its parts, their order, frames and tags as the naming table fixes them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "ContentFiles.h"

namespace content_test {
namespace {

// The tests compare each car's model file with two JSON files: naming.json says what parts are
// called and how they are ordered, and cars.json gives the numbers. CarNames reads the catalogue
// by itself because its list is needed when the suite is instantiated, before a fixture exists.
// For each name the fixture then loads the naming table, the car's catalogue entry and its model,
// and finds the root node. Parts are looked up by name below that root, and their positions are
// taken in the car's frame.
std::vector<std::string> CarNames() {
  std::vector<std::string> names;
  const auto cars = LoadJson("cars.json");
  for (const auto& car : cars["cars"]) names.push_back(car["name"]);
  return names;
}

class CarModel : public ::testing::TestWithParam<std::string> {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests can rely on a loaded
  // model and a valid root_.
  void SetUp() override {
    naming_ = LoadJson("naming.json")["car"];
    const auto cars = LoadJson("cars.json");
    for (const auto& car : cars["cars"])
      if (car["name"] == GetParam()) entry_ = car;
    glb_ = LoadGlb(ContentDir() / "models" / "Cars" / (GetParam() + ".glb"));
    ASSERT_TRUE(glb_.ok) << glb_.error;
    root_ = SceneRoot(glb_.model, GetParam());
    ASSERT_GE(root_, 0) << GetParam() << ".glb has no root node named " << GetParam();
  }

  // The index must belong to a real node. A negative one from a failed lookup would turn into a
  // huge number in the cast, which is why lookups are asserted before their result is used.
  const tinygltf::Node& Node(int i) const { return glb_.model.nodes[size_t(i)]; }
  int Part(const std::string& name) const { return FindNode(glb_.model, root_, name); }
  // Position of a part in the car's frame (engine axes: +x right, +y up, front at -z).
  std::array<double, 3> Pos(int node) const { return Apply(FrameOf(glb_.model, root_, node), {0, 0, 0}); }
  std::vector<std::string> List(const char* key) const {
    return naming_[key].get<std::vector<std::string>>();
  }

  nlohmann::json naming_, entry_;
  Glb glb_;
  int root_ = -1;
};

TEST_P(CarModel, HasEveryNamedPart) {
  // These keys hold lists of names, while the ones in the second loop hold a single name each.
  // EXPECT is used so that one run reports all missing parts.
  for (const char* key : {"paintParts", "glass", "headLamps", "lowBeams", "highBeams", "indicators",
                          "brakeLamps", "reverseLamps", "wheels", "tires", "rimHolders", "brakeDiscs",
                          "calipers", "wheelColliders", "textPlaces", "smoke", "colliders"})
    for (const auto& name : List(key))
      EXPECT_GE(Part(name), 0) << GetParam() << " lacks " << key << " part " << name;
  for (const char* key :
       {"projector", "textRoot", "wake", "waterSensor", "sinkProbe", "ropeAnchor", "getOut", "colliderRoot"})
    EXPECT_GE(Part(naming_[key]), 0) << GetParam() << " lacks " << naming_[key];
  // Only the first exhaust in the list is required here.
  EXPECT_GE(Part(List("exhausts")[0]), 0);
}

TEST_P(CarModel, PaintSitsInMaterialSlotZeroOfEveryPanel) {
  for (const auto& name : List("paintParts")) {
    const int n = Part(name);
    ASSERT_GE(n, 0);
    ASSERT_GE(Node(n).mesh, 0) << name << " has no mesh";
    // In glTF a mesh has one material per primitive, so material slot zero is the first primitive.
    const auto& prim = glb_.model.meshes[size_t(Node(n).mesh)].primitives;
    ASSERT_FALSE(prim.empty());
    ASSERT_GE(prim[0].material, 0);
    const auto& mat = glb_.model.materials[size_t(prim[0].material)];
    // The pattern contains "{part}", six characters, which are replaced by the panel's name. A
    // pattern without it would make replace throw.
    std::string expected = naming_["paintMaterial"];
    expected.replace(expected.find("{part}"), 6, name);
    EXPECT_EQ(mat.name, expected) << name;
    // tinygltf keeps -1 as the index when a material has no such texture.
    EXPECT_GE(mat.pbrMetallicRoughness.baseColorTexture.index, 0) << name << " paint has no body texture";
  }
}

TEST_P(CarModel, WheelsSitLeftAtMinusXFrontAtMinusZAndMatchTheRecord) {
  const auto wheels = List("wheels");
  // The track value is the distance from the car's centre line to a wheel, not from wheel to
  // wheel: 0.75 puts the left wheels at x = -0.75 and the right ones at x = 0.75.
  const double track = entry_["wheels"]["track"], front = entry_["wheels"]["front"],
               rear = entry_["wheels"]["rear"];
  const std::map<std::string, std::array<double, 2>> expect{
      {"FL", {-track, front}}, {"FR", {track, front}}, {"RL", {-track, rear}}, {"RR", {track, rear}}};
  // The suffix list runs parallel to the wheel list, so entry i of one describes entry i of the
  // other. A suffix other than the four in the map would make at() throw.
  const auto suffixes = List("wheelSuffixes");
  ASSERT_EQ(wheels.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const int w = Part(wheels[i]);
    ASSERT_GE(w, 0);
    EXPECT_EQ(ParentOf(glb_.model, w), root_) << wheels[i] << " must sit in the car frame";
    const auto p = Pos(w);
    EXPECT_NEAR(p[0], expect.at(suffixes[i])[0], 1e-3) << wheels[i];
    EXPECT_NEAR(p[2], expect.at(suffixes[i])[1], 1e-3) << wheels[i];
    EXPECT_NEAR(p[1], entry_["wheels"]["radius"].get<double>(), 1e-3) << wheels[i] << " centre height";
    const auto& n = Node(w);
    EXPECT_TRUE(n.rotation.empty()) << wheels[i] << " must not be turned: its axle is local x";
    // glTF may leave the scale out, and tinygltf then gives an empty vector, which stands for a
    // scale of 1.
    const double sy = n.scale.size() == 3 ? n.scale[1] : 1.0, sx = n.scale.size() == 3 ? n.scale[0] : 1.0;
    EXPECT_EQ(sx, 1.0) << wheels[i];
    // Just the wheel named as mirrored is flipped, and only along y.
    EXPECT_EQ(sy, wheels[i] == naming_["mirroredWheel"] ? -1.0 : 1.0) << wheels[i];
  }
  // This check does not use the record: if front and rear were swapped in both the record and the
  // model, the comparisons above would still agree.
  EXPECT_LT(Pos(Part(wheels[0]))[2], Pos(Part(wheels[2]))[2]) << "front wheels must be at -z";
}

TEST_P(CarModel, EveryRimHolderHoldsTheStylesInOrderWithOnlyTheFirstActive) {
  const auto holders = List("rimHolders");
  const auto suffixes = List("wheelSuffixes");
  const int count = naming_["rimStyleCount"];
  // Holders, suffixes and wheels are matched by index, so the three lists must keep the same
  // order.
  for (size_t h = 0; h < holders.size(); ++h) {
    const int holder = Part(holders[h]);
    ASSERT_GE(holder, 0);
    EXPECT_EQ(Node(ParentOf(glb_.model, holder)).name, List("wheels")[h])
        << holders[h] << " must spin with its wheel";
    const auto& kids = Node(holder).children;
    // The count must be exact because styles are identified by child position; an extra child
    // could shift the ones after it.
    ASSERT_EQ(int(kids.size()), count) << holders[h] << " must hold only its rim styles";
    for (int k = 0; k < count; ++k) {
      const auto& rim = Node(kids[size_t(k)]);
      EXPECT_EQ(rim.name, Pattern(naming_["rimStyle"], suffixes[h], k))
          << "child " << k << " of " << holders[h];
      // Child 0 is the style shown at first, and the rest must start inactive so that rims do not
      // overlap.
      EXPECT_EQ(IsActive(rim), k == 0) << rim.name;
      EXPECT_GE(rim.mesh, 0) << rim.name;
    }
  }
}

TEST_P(CarModel, TiresCarryTheProfileShapeKeyThatGrowsTheRadiusByItsFullAmount) {
  const double grow = naming_["tireProfileGrowth"];
  for (const auto& name : List("tires")) {
    const int t = Part(name);
    ASSERT_GE(t, 0);
    ASSERT_GE(Node(t).mesh, 0);
    const auto& mesh = glb_.model.meshes[size_t(Node(t).mesh)];
    // The shape key names are stored in the mesh extras, in the order of the targets, so name 0
    // belongs to targets[0] read below.
    ASSERT_TRUE(mesh.extras.Has("targetNames")) << name << " has no named shape keys";
    EXPECT_EQ(mesh.extras.Get("targetNames").Get(0).Get<std::string>(),
              naming_["tireShapeKey"].get<std::string>())
        << name;
    const auto& prim = mesh.primitives[0];
    ASSERT_FALSE(prim.targets.empty());
    // Largest radial growth of the target over the base positions (axle = x).
    const auto& pa = glb_.model.accessors[size_t(prim.attributes.at("POSITION"))];
    const auto& ta = glb_.model.accessors[size_t(prim.targets[0].at("POSITION"))];
    // Finds an accessor's first value by adding the view's and the accessor's offsets to the
    // buffer start. The loop below steps three floats per vertex, so the positions must be floats
    // packed without a stride.
    auto floats = [&](const tinygltf::Accessor& a) {
      const auto& view = glb_.model.bufferViews[size_t(a.bufferView)];
      return reinterpret_cast<const float*>(glb_.model.buffers[size_t(view.buffer)].data.data() +
                                            view.byteOffset + a.byteOffset);
    };
    const float* base = floats(pa);
    const float* delta = floats(ta);
    double best = 0.0, outer = 0.0;
    // The target stores offsets, so they are added to the base before the radius is measured in
    // the y-z plane. A vertex at y = 0.3, z = 0.4 has radius 0.5; an offset of 0.03 and 0.04 makes
    // it 0.55, a growth of 0.05.
    for (size_t v = 0; v < pa.count; ++v) {
      const double r0 = std::hypot(base[3 * v + 1], base[3 * v + 2]);
      const double r1 = std::hypot(base[3 * v + 1] + delta[3 * v + 1], base[3 * v + 2] + delta[3 * v + 2]);
      best = std::max(best, r1 - r0);
      outer = std::max(outer, r0);
    }
    EXPECT_NEAR(best, grow, 1e-3) << name;
    EXPECT_NEAR(outer, entry_["wheels"]["radius"].get<double>(), 2e-3)
        << name << ": collider radius must equal the tire";
  }
}

TEST_P(CarModel, CalipersSitInboardOfTheirWheelsInTheirOwnOrder) {
  const auto calipers = List("calipers");
  // Calipers are listed rear first, unlike the wheels, so the matching wheel is found by this
  // order and not by the shared index.
  const std::vector<std::string> order{"RL", "RR", "FL", "FR"};
  const double inset = naming_["caliperInset"];
  for (size_t i = 0; i < calipers.size(); ++i) {
    const int c = Part(calipers[i]);
    ASSERT_GE(c, 0);
    EXPECT_EQ(ParentOf(glb_.model, c), root_) << calipers[i] << " must not spin with the wheel";
    const int w = Part("Wheel_" + order[i]);
    const auto pc = Pos(c), pw = Pos(w);
    // Absolute values let one formula serve both sides: a wheel at x = -0.75 with an inset of 0.1
    // wants its caliper 0.65 from the centre line. The sign is lost that way, so the side is
    // checked next.
    EXPECT_NEAR(std::abs(pc[0]), std::abs(pw[0]) - inset, 1e-3) << calipers[i];
    EXPECT_EQ(pc[0] < 0, pw[0] < 0) << calipers[i] << " is on the wrong side";
    EXPECT_NEAR(pc[2], pw[2], 1e-3) << calipers[i];
  }
}

TEST_P(CarModel, SevenTextPlacesInOrderUnderTheTextRoot) {
  const int texts = Part(naming_["textRoot"]);
  ASSERT_GE(texts, 0);
  const auto names = List("textPlaces");
  ASSERT_EQ(names.size(), 7u);
  for (const auto& name : names) {
    // The search starts at the text root and not at the car's root, so a text place elsewhere in
    // the model does not count.
    const int n = FindChild(glb_.model, texts, name);
    ASSERT_GE(n, 0) << name;
    const auto size = Extras(Node(n))["size"];
    ASSERT_TRUE(size.is_array() && size.size() == 2) << name << " has no fitting box";
    EXPECT_GT(size[0].get<double>(), 0.1);
  }
  // The doors' texts face their own side: local +z points out of the body.
  for (const auto& [name, sign] : {std::pair<std::string, double>{names[5], 1.0}, {names[6], -1.0}}) {
    // The matrix is stored by columns: m[8] is the x part of the local z axis and m[12] the x
    // position. For names[6] the sign is -1, so an axis pointing to -x gives a product near 1.
    const auto m = FrameOf(glb_.model, root_, Part(name));
    EXPECT_GT(sign * m[8], 0.9) << name << " does not face outward";
    EXPECT_GT(sign * m[12], 0.5) << name << " is not on its side of the car";
  }
}

// An axis-aligned box in the car's frame, given by its lowest and highest corner.
struct Box {
  std::array<double, 3> lo, hi;
};

TEST_P(CarModel, ProbeAndRopeAnchorStartOutsideTheCarsOwnColliders) {
  const int colliders = Part(naming_["colliderRoot"]);
  ASSERT_GE(colliders, 0);
  EXPECT_NE(colliders, root_);
  std::vector<Box> boxes;
  for (int c : Node(colliders).children) {
    const auto e = Extras(Node(c));
    EXPECT_EQ(e.value("tag", ""), naming_["colliderTag"]) << Node(c).name;
    EXPECT_EQ(e.value("collider", ""), "box") << Node(c).name;
    const auto p = Pos(c);
    const auto s = e["size"];
    // Half the size is taken off and added around the centre: a centre height of 0.8 with a size
    // of 0.6 spans 0.5 to 1.1. Only the node's position is used, so this holds for colliders that
    // are not turned.
    boxes.push_back(
        {{p[0] - s[0].get<double>() / 2, p[1] - s[1].get<double>() / 2, p[2] - s[2].get<double>() / 2},
         {p[0] + s[0].get<double>() / 2, p[1] + s[1].get<double>() / 2, p[2] + s[2].get<double>() / 2}});
  }
  // Without a box the loop below would check nothing, and boxes[0] would not exist.
  ASSERT_FALSE(boxes.empty());
  EXPECT_FALSE(Extras(Node(root_)).contains("tag"))
      << "the ColliderCar tag must sit on a child, never the root";
  const auto probe = Pos(Part(naming_["sinkProbe"]));
  const auto anchor = Pos(Part(naming_["ropeAnchor"]));
  for (const auto& b : boxes) {
    EXPECT_GT(probe[1], b.hi[1]) << "the sinking probe must start above every own collider";
    EXPECT_LT(anchor[2], b.lo[2]) << "the rope anchor must start in front of every own collider";
  }
  const auto out = Pos(Part(naming_["getOut"]));
  // Only the first box is compared, so the first collider child has to be the one that marks the
  // body's left side.
  EXPECT_LT(out[0], boxes[0].lo[0])
      << "the get-out point must be clear of the body, on the driver's (left) side";
}

TEST_P(CarModel, RootAndWheelCollidersCarryTheRecordsValues) {
  // The car's own record is laid over the shared defaults, so a key it lacks keeps the default and
  // a key it has wins.
  nlohmann::json rec = LoadJson("cars.json")["recordDefaults"];
  rec.update(entry_["record"]);
  EXPECT_DOUBLE_EQ(Extras(Node(root_))["mass"].get<double>(), rec["mass"].get<double>());
  for (const auto& name : List("wheelColliders")) {
    const auto e = Extras(Node(Part(name)));
    EXPECT_EQ(e.value("collider", ""), "wheel") << name;
    EXPECT_NEAR(e["radius"].get<double>(), entry_["wheels"]["radius"].get<double>(), 1e-6) << name;
  }
  // Seven minimum and maximum pairs; entries 4 and 5 are the track limits, and the model's own
  // track must lie between them, ends included.
  const auto slider = entry_["sliders"];
  ASSERT_EQ(slider.size(), 14u);
  EXPECT_LE(slider[4].get<double>(), entry_["wheels"]["track"].get<double>());
  EXPECT_GE(slider[5].get<double>(), entry_["wheels"]["track"].get<double>());
}

TEST_P(CarModel, StaysWithinThePhoneBudgets) {
  const auto budget = naming_["budget"];
  const long full = Triangles(glb_.model, root_, false);
  const long lod = Triangles(glb_.model, root_, true);
  EXPECT_LE(full, budget["triangles"].get<long>()) << GetParam();
  EXPECT_LE(lod, budget["trianglesLod1"].get<long>()) << GetParam();
  // Strictly less than half: a car of 10000 triangles may have at most 4999 at the lower detail.
  EXPECT_LT(lod * 2, full) << GetParam() << ": the lower detail must be much lighter";
  EXPECT_LE(LargestImage(glb_.model), naming_["textures"]["maxSize"].get<int>());
}

TEST_P(CarModel, LiveriesExistAsSmallImages) {
  int count = 0;
  for (int i = 1; i < 16; ++i) {
    const auto path = ContentDir() / "models" / "liveries" / (GetParam() + "_" + std::to_string(i) + ".jpg");
    // Counting stops at the first missing number, so the files must be numbered from 1 without
    // gaps; one after a gap is neither counted nor measured.
    if (!std::filesystem::exists(path)) break;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto wh = ImageSize(bytes.data(), bytes.size());
    ASSERT_TRUE(wh) << path;
    EXPECT_LE(std::max((*wh)[0], (*wh)[1]), naming_["textures"]["maxSize"].get<int>()) << path;
    ++count;
  }
  // The livery inside the model adds one, so three image files are enough.
  EXPECT_GE(count + 1, 4) << GetParam() << " needs at least four liveries (index 0 is inside the model)";
}

// The car's name becomes part of the test name, where GoogleTest allows only letters, digits and
// underscores and needs each name to be unique, so catalogue names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Catalogue, CarModel, ::testing::ValuesIn(CarNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
