// --export-build INDEX and --import-build CODE [--data-dir D]: a stored car's shareable build
// code on stdout, or a pasted code applied to the data folder's "CarData". Neither starts the
// game; a refused code exits 1 with its reason and leaves the folder as it was.
#include <cstdio>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "cars/BuildCode.h"
#include "cars/BuildCodeStore.h"
#include "cars/CarDataManager.h"
#include "cars/DefaultCarsElements.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace TeamplateGame;

// The garage as stored in the data folder (a missing file gets the catalogue's defaults).
CarDataManager& LoadGarage() {
  return *platform::GameObject::Create("CarDataManager")->AddComponent<CarDataManager>();
}

platform::EngineConfig ToolConfig(const AppOptions& options) {
  platform::EngineConfig config = LaunchEngineConfig(options);
  config.headless = true;
  config.audio = platform::AudioOutput::Null;
  return config;
}

}  // namespace

int RunExportBuild(const AppOptions& options) {
  platform::Engine engine(ToolConfig(options));
  const platform::Result<std::string> code = BuildCodeStore::Export(LoadGarage(), *options.exportBuild);
  if (!code) {
    std::fprintf(stderr, "tidecross --export-build: %s\n", code.Error().c_str());
    return 1;
  }
  std::printf("%s\n", code->c_str());
  return 0;
}

int RunImportBuild(const AppOptions& options) {
  platform::Engine engine(ToolConfig(options));
  // Checked before the garage loads, so a refused code never creates or rewrites "CarData".
  const auto build = BuildCode::Decode(*options.importBuild, DefaultCarsElements::Content().Names());
  platform::Result<int32_t> applied = build ? BuildCodeStore::Import(LoadGarage(), *options.importBuild)
                                            : platform::Result<int32_t>(build.AsFailure());
  if (!applied) {
    std::fprintf(stderr, "tidecross --import-build: %s\n", applied.Error().c_str());
    return 1;
  }
  std::printf("%s: build applied to car %d\n", build->carName.c_str(), *applied);
  return 0;
}
