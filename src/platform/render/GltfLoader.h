#pragma once
// Reads glTF 2.0 binary files (.glb) into ModelData through tinygltf. Models must be
// self-contained: a reference to an outside file is refused rather than followed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/ModelData.h"

namespace platform {

struct ModelLoadResult {
  std::shared_ptr<ModelData> model;  // null on failure
  std::string error;                 // why, naming the file
};

class GltfLoader {
 public:
  static ModelLoadResult LoadFile(const std::string& path);
  // bytes of a .glb; name is used in error texts.
  static ModelLoadResult LoadMemory(std::string_view bytes, const std::string& name);
};

}  // namespace platform
