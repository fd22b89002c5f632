// The glTF reader's code comes from platform_render (linked through the test support library):
// a second copy compiled here broke the one-definition rule.
#include "ContentFiles.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

namespace content_test {

std::filesystem::path ContentDir() { return std::filesystem::path(TIDECROSS_SOURCE_DIR) / "content"; }

// Throws when the file cannot be opened, and the parser throws on malformed JSON, so a caller
// never goes on with an empty table.
nlohmann::json LoadJson(const std::string& relative) {
  std::ifstream in(ContentDir() / relative);
  if (!in) throw std::runtime_error("cannot open content/" + relative);
  return nlohmann::json::parse(in);
}

std::optional<std::array<int, 2>> ImageSize(const unsigned char* b, size_t n) {
  // A PNG keeps its width at byte 16 and its height at byte 20, both big-endian, so 24 bytes are
  // enough to read the size.
  if (n >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
    auto be32 = [&](size_t o) { return int(b[o] << 24 | b[o + 1] << 16 | b[o + 2] << 8 | b[o + 3]); };
    return std::array<int, 2>{be32(16), be32(20)};
  }
  if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t o = 2;
  // A JPEG is walked segment by segment until a frame header turns up. The bound keeps the
  // furthest byte read, o + 8, inside the buffer.
  while (o + 9 < n) {
    if (b[o] != 0xFF) return std::nullopt;
    const unsigned char marker = b[o + 1];
    const size_t len = size_t(b[o + 2] << 8 | b[o + 3]);
    // The range C0 to CF holds the frame headers, but C4, C8 and CC in it are other segments whose
    // bytes are not a size.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // Height is stored before width, so the two are swapped to return width first.
    if (sof) return std::array<int, 2>{int(b[o + 7] << 8 | b[o + 8]), int(b[o + 5] << 8 | b[o + 6])};
    // The segment length counts its own two bytes but not the two marker bytes: a segment at 2
    // with length 4 puts the next marker at 8.
    o += 2 + len;
  }
  return std::nullopt;
}

namespace {
// Images stay encoded; only their size is read, so the tests need no image decoder.
bool KeepEncoded(tinygltf::Image* image, const int, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  const auto wh = ImageSize(bytes, size_t(size));
  if (!wh) {
    *err = "image is neither PNG nor JPEG";
    // Returning false makes the whole load fail, so a model with an unreadable image is reported
    // as damaged.
    return false;
  }
  image->width = (*wh)[0];
  image->height = (*wh)[1];
  image->image.clear();
  return true;
}
}  // namespace

Glb LoadGlb(const std::filesystem::path& path) {
  Glb out;
  const std::string name = path.filename().string();
  // Checked before the loader runs so that an absent file gets the word "missing" and a present
  // but unreadable one gets "damaged".
  if (!std::filesystem::exists(path)) {
    out.error = name + ": missing model file (" + path.string() + ")";
    return out;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(KeepEncoded, nullptr);
  std::string err, warn;
  out.ok = loader.LoadBinaryFromFile(&out.model, &err, &warn, path.string());
  if (!out.ok) out.error = name + ": damaged model file: " + (err.empty() ? "unreadable" : err);
  return out;
}

// Returns a times b, which applies b first and a second. Element (row, column) sits at column * 4
// + row.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
  return r;
}

Mat4 LocalMatrix(const tinygltf::Node& n) {
  // A full matrix takes precedence. Otherwise the transform is built from rotation, scale and
  // translation, each with a neutral default when absent.
  if (n.matrix.size() == 16) {
    Mat4 m{};
    for (int i = 0; i < 16; ++i) m[i] = n.matrix[i];
    return m;
  }
  const double x = n.rotation.size() == 4 ? n.rotation[0] : 0.0,
               y = n.rotation.size() == 4 ? n.rotation[1] : 0.0;
  const double z = n.rotation.size() == 4 ? n.rotation[2] : 0.0,
               w = n.rotation.size() == 4 ? n.rotation[3] : 1.0;
  const std::array<double, 3> s = n.scale.size() == 3
                                      ? std::array<double, 3>{n.scale[0], n.scale[1], n.scale[2]}
                                      : std::array<double, 3>{1, 1, 1};
  Mat4 m{1 - 2 * (y * y + z * z),
         2 * (x * y + z * w),
         2 * (x * z - y * w),
         0,
         2 * (x * y - z * w),
         1 - 2 * (x * x + z * z),
         2 * (y * z + x * w),
         0,
         2 * (x * z + y * w),
         2 * (y * z - x * w),
         1 - 2 * (x * x + y * y),
         0,
         0,
         0,
         0,
         1};
  // Scaling the columns of the rotation makes scale act before rotation. Translation is written
  // afterwards and stays unscaled.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m[c * 4 + r] *= s[c];
  if (n.translation.size() == 3)
    for (int r = 0; r < 3; ++r) m[12 + r] = n.translation[r];
  return m;
}

// Treats p as a point, so the translation in elements 12 to 14 is added. Passing {0, 0, 0}
// therefore yields a node's position.
std::array<double, 3> Apply(const Mat4& m, const std::array<double, 3>& p) {
  return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
          m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

int FindChild(const tinygltf::Model& model, int parent, const std::string& name) {
  for (int c : model.nodes[size_t(parent)].children)
    if (model.nodes[size_t(c)].name == name) return c;
  return -1;
}

// Depth-first with the root tested first, so when a name occurs twice the first one met in child
// order wins. The root must be a valid index.
int FindNode(const tinygltf::Model& model, int root, const std::string& name) {
  if (model.nodes[size_t(root)].name == name) return root;
  for (int c : model.nodes[size_t(root)].children) {
    const int found = FindNode(model, c, name);
    if (found >= 0) return found;
  }
  return -1;
}

// Nodes store only their children, so the parent is found by scanning the whole model.
int ParentOf(const tinygltf::Model& model, int node) {
  for (size_t i = 0; i < model.nodes.size(); ++i)
    for (int c : model.nodes[i].children)
      if (c == node) return int(i);
  return -1;
}

// Climbs from the node towards the root, putting each parent's matrix on the left. The loop stops
// before the root, so the root's own placement does not affect the result for nodes below it.
Mat4 FrameOf(const tinygltf::Model& model, int root, int node) {
  Mat4 m = LocalMatrix(model.nodes[size_t(node)]);
  for (int p = ParentOf(model, node); p >= 0 && p != root; p = ParentOf(model, p))
    m = Multiply(LocalMatrix(model.nodes[size_t(p)]), m);
  return m;
}

int SceneRoot(const tinygltf::Model& model, const std::string& name) {
  if (model.scenes.empty()) return -1;
  // Uses the default scene when the model sets one and scene 0 otherwise.
  for (int r : model.scenes[size_t(model.defaultScene >= 0 ? model.defaultScene : 0)].nodes)
    if (model.nodes[size_t(r)].name == name) return r;
  return -1;
}

nlohmann::json Extras(const tinygltf::Node& node) {
  if (!node.extras.IsObject()) return nlohmann::json::object();
  // Held in a std::function so that the lambda can call itself for nested arrays and objects.
  std::function<nlohmann::json(const tinygltf::Value&)> convert =
      [&](const tinygltf::Value& v) -> nlohmann::json {
    if (v.IsBool()) return v.Get<bool>();
    // Integers are tested before general numbers, which would also match them and turn 3 into 3.0.
    if (v.IsInt()) return v.Get<int>();
    if (v.IsNumber()) return v.GetNumberAsDouble();
    if (v.IsString()) return v.Get<std::string>();
    if (v.IsArray()) {
      nlohmann::json a = nlohmann::json::array();
      for (size_t i = 0; i < v.ArrayLen(); ++i) a.push_back(convert(v.Get(int(i))));
      return a;
    }
    nlohmann::json o = nlohmann::json::object();
    for (const auto& key : v.Keys()) o[key] = convert(v.Get(key));
    return o;
  };
  return convert(node.extras);
}

// Only an explicit boolean false hides a node; a missing or non-boolean flag leaves it active.
// Parents are not consulted, so tree walks must stop at an inactive node themselves.
bool IsActive(const tinygltf::Node& node) {
  const auto e = Extras(node);
  return !(e.contains("active") && e["active"].is_boolean() && !e["active"].get<bool>());
}

namespace {
long MeshTriangles(const tinygltf::Model& model, int mesh) {
  long t = 0;
  for (const auto& p : model.meshes[size_t(mesh)].primitives) {
    // Three indices make one triangle, so 36 indices count as 12. A primitive without indices adds
    // nothing.
    if (p.indices >= 0) t += long(model.accessors[size_t(p.indices)].count / 3);
  }
  return t;
}

bool HasLodSibling(const tinygltf::Model& model, int parent, const std::string& name) {
  return parent >= 0 && FindChild(model, parent, name + "_LOD1") >= 0;
}

long CountTriangles(const tinygltf::Model& model, int node, int parent, bool lod1) {
  const auto& n = model.nodes[size_t(node)];
  // Returning here drops the whole branch, whereas a node that is merely not drawn still has its
  // children counted below.
  if (!IsActive(n)) return 0;
  const bool isLod = n.name.size() > 5 && n.name.compare(n.name.size() - 5, 5, "_LOD1") == 0;
  bool drawn = true;
  // With Body at 1000 triangles and Body_LOD1 at 200, the full count takes 1000 and the lower one
  // 200. A node without such a sibling counts in both.
  if (lod1 && !isLod && HasLodSibling(model, parent, n.name)) drawn = false;
  if (!lod1 && isLod) drawn = false;
  const auto e = Extras(n);
  if (e.contains("render") && e["render"] == false) drawn = false;
  long t = (drawn && n.mesh >= 0) ? MeshTriangles(model, n.mesh) : 0;
  for (int c : n.children) t += CountTriangles(model, c, node, lod1);
  return t;
}
}  // namespace

long Triangles(const tinygltf::Model& model, int root, bool lod1) {
  // The real parent is looked up so that the sibling test also works when root is not at the top
  // of the scene.
  return CountTriangles(model, root, ParentOf(model, root), lod1);
}

int LargestImage(const tinygltf::Model& model) {
  // Stays 0 for a model without images. The sizes were filled in by KeepEncoded during loading.
  int m = 0;
  for (const auto& img : model.images) m = std::max({m, img.width, img.height});
  return m;
}

std::string Pattern(std::string pattern, const std::string& w, int i) {
  char idx[8];
  // Pads to two digits: "Rim_{w}_{i}" with "FL" and 3 becomes "Rim_FL_03".
  std::snprintf(idx, sizeof idx, "%02d", i);
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{w}", w}, {"{i}", idx}}) {
    for (size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key))
      pattern.replace(at, key.size(), value);
  }
  return pattern;
}

}  // namespace content_test
