// Roads have their own surface: a strip over the ground along each road with a texture that
// repeats along it, and every route runs on the roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "MapModelFixture.h"

namespace content_test {
namespace {

// Checks the road strips as geometry: their names, their repeating texture, their height over the
// terrain and whether the routes stay on them. The tests build their own MapGround surfaces with
// the static pickers here, one from the height field alone and one from the strips alone, instead
// of using the fixture's shared ground. Asking such a surface for a height then answers either how
// far a strip lies above the terrain or whether a point is on a road at all.
class Roads : public MapModel, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(GetParam())); }
  // MapGround takes its picker as a plain function pointer, so this must be static and cannot read
  // the fixture's naming entries.
  static bool RoadStrip(const tinygltf::Model& model, int node) {
    // The picker can run for many nodes; a static local reads the naming file once.
    static const std::string prefix = [] {
      const std::string pattern = LoadJson("naming.json")["map"]["road"];
      // Keeps the text before the placeholder: a pattern such as "Strip_{n}" would give "Strip_".
      return pattern.substr(0, pattern.find('{'));
    }();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return model.nodes[size_t(node)].name.rfind(prefix, 0) == 0;
  }
  static bool Terrain(const tinygltf::Model& model, int node) {
    return Extras(model.nodes[size_t(node)]).value("collider", "") == "heightfield";
  }
  std::vector<int> Strips() const {
    const int group = FindChild(glb_.model, root_, Name("roads"));
    return group < 0 ? std::vector<int>{} : Node(group).children;
  }
};

TEST_P(Roads, EachRoadIsAStripOnTheGroundWithARepeatingSurface) {
  const auto strips = Strips();
  ASSERT_FALSE(strips.empty()) << "no road strips";
  const MapGround terrain(glb_.model, root_, Terrain);
  for (size_t i = 0; i < strips.size(); ++i) {
    const auto& node = Node(strips[i]);
    // Roads count from 0, unlike the layouts, which count from 1.
    EXPECT_EQ(node.name, Pattern(naming_["road"], "", int(i)));
    ASSERT_GE(node.mesh, 0) << node.name;
    const auto& prim = glb_.model.meshes[size_t(node.mesh)].primitives[0];
    ASSERT_GE(prim.material, 0) << node.name;
    const auto& tex = glb_.model.materials[size_t(prim.material)].pbrMetallicRoughness.baseColorTexture;
    ASSERT_GE(tex.index, 0) << node.name << " has no surface texture";
    const int sampler = glb_.model.textures[size_t(tex.index)].sampler;
    // A texture without a sampler repeats by glTF's default. wrapT governs v, the direction along
    // the road.
    const int wrap = sampler < 0 ? TINYGLTF_TEXTURE_WRAP_REPEAT : glb_.model.samplers[size_t(sampler)].wrapT;
    EXPECT_EQ(wrap, TINYGLTF_TEXTURE_WRAP_REPEAT) << node.name << " must repeat along the road";
    // the texture repeats along the road: its v runs over many tiles
    const auto& uv = glb_.model.accessors[size_t(prim.attributes.at("TEXCOORD_0"))];
    const auto& view = glb_.model.bufferViews[size_t(uv.bufferView)];
    const unsigned char* at =
        glb_.model.buffers[size_t(view.buffer)].data.data() + view.byteOffset + uv.byteOffset;
    // The bounds start inverted, so the first coordinate sets both.
    std::array<float, 2> lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (size_t k = 0; k < uv.count; ++k) {
      std::array<float, 2> t;
      // A stride of 0 means tightly packed, here two floats or 8 bytes. With a stride of 20,
      // element 3 starts at byte 60.
      std::memcpy(t.data(), at + k * (view.byteStride ? view.byteStride : 8), 8);
      for (size_t a = 0; a < 2; ++a) lo[a] = std::min(lo[a], t[a]), hi[a] = std::max(hi[a], t[a]);
    }
    EXPECT_GT(hi[1] - lo[1], 5.0) << node.name << " stretches one tile along the road";
    EXPECT_LE(hi[0] - lo[0], 1.0 + 1e-6) << node.name << " repeats across the road";
    // every vertex just above the terrain, never under it
    std::vector<std::array<float, 3>> pos;
    std::vector<uint32_t> idx;
    MeshTriangleList(glb_.model, node.mesh, pos, idx);
    const Mat4 frame = FrameOf(glb_.model, root_, strips[i]);
    // The step samples vertices 0, 7, 14 and so on.
    for (size_t v = 0; v < pos.size(); v += 7) {
      const auto p = Apply(frame, {pos[v][0], pos[v][1], pos[v][2]});
      const auto g = terrain.HeightAt(p[0], p[2]);
      // The height is dereferenced below, so a miss has to end the test here.
      ASSERT_TRUE(g) << node.name << " runs off the ground";
      EXPECT_GT(p[1] - *g, 0.01) << node.name << " sinks into the ground at " << p[0] << ", " << p[2];
      EXPECT_LT(p[1] - *g, 0.25) << node.name << " floats at " << p[0] << ", " << p[2];
    }
  }
}

TEST_P(Roads, RoutesRunOnTheRoads) {
  // Built from the strips only, so a height found at a point means that the point is on a road.
  const MapGround roads(glb_.model, root_, RoadStrip);
  ASSERT_GT(roads.TriangleCount(), 0u);
  std::vector<int> routes;
  for (int lay : Layouts()) routes.push_back(FindChild(glb_.model, lay, Name("route")));
  // A map without layouts keeps its route elsewhere under the root. A failed lookup is caught in
  // the loop below.
  if (routes.empty()) routes.push_back(FindChild(glb_.model, root_, Name("route")));
  for (int route : routes) {
    ASSERT_GE(route, 0);
    const auto pts = Waypoints(glb_.model, root_, route, naming_["waypoint"]);
    ASSERT_FALSE(pts.empty());
    for (size_t i = 0; i < pts.size(); ++i)
      EXPECT_TRUE(roads.HeightAt(pts[i][0], pts[i][2]))
          << Node(ParentOf(glb_.model, route)).name << " waypoint " << i << " is off the road";
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, Roads, ::testing::Values("Level1", "Level2", "Level3", "FullMap"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace content_test
