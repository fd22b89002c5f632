#pragma once
// Reads glTF 2.0 binary files (.glb) into ModelData through tinygltf. Models must be
// self-contained: a reference to an outside file is refused rather than followed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/render/ModelData.h"

namespace platform {

class GltfLoader {
 public:
  // The model, or why not (naming the file).
  static Result<std::shared_ptr<ModelData>> LoadFile(const std::string& path);
  // bytes of a .glb; name is used in error texts.
  static Result<std::shared_ptr<ModelData>> LoadMemory(std::string_view bytes, const std::string& name);
};

}  // namespace platform
