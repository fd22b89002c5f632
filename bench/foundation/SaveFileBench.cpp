// Load and save of a 6-car "CarData" file. The load is reported against a bare parse of
// the same bytes by the JSON library underneath, measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "common/RatioReporter.h"
#include "foundation/GameConstant.h"
#include "foundation/GameData.h"
#include "foundation/JsonHelper.h"
#include "foundation/SaveDataManager.h"
#include "platform/core/Application.h"

namespace {

using TeamplateGame::GameConstant;
using TeamplateGame::GameData;
using TeamplateGame::JsonHelper;
using TeamplateGame::SaveDataManager;

// Measures reading and writing the same six generated cars, as text in memory and through a real
// file. SixCars feeds both paths: CarText serializes it once for the two text-reading benchmarks,
// while BenchFolder saves it to a temporary folder for the file benchmarks. Those must call
// UseBenchFolder before their loop, since it redirects the data folder and creates the file. main
// then sets both loads against the bare parse.
std::vector<GameData::CarData> SixCars() {
  std::vector<GameData::CarData> cars;
  for (int i = 0; i < 6; ++i) {
    GameData::CarData car(6);
    car.index = i;
    car.name = "Car" + std::to_string(i);
    // Only car 0 is unlocked. The values derived from i make the records differ: green runs from
    // 0.0 to 0.5 and maxSpeed from 180 to 230.
    car.isLocked = i > 0;
    car.fullCarColor = {0.8f, 0.1f * static_cast<float>(i), 0.2f, 1.0f};
    car.rimsColor = {0.3f, 0.3f, 0.3f, 1.0f};
    car.frontGlassText = "TIDECROSS";
    car.sizeWheelF = car.sizeWheelB = 0.36f;
    car.frontSuspentionSpringForce = car.backSuspentionSpringForce = 35000.0f;
    car.maxSpeed = 180 + 10 * i;
    car.maxTorque = 300;
    car.mass = 1350;
    car.shiftingThreshold = 0.85f;
    cars.push_back(car);
  }
  return cars;
}

// The data folder of the file benchmarks, holding a 6-car file; removed at exit.
struct BenchFolder {
  BenchFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "tidecross-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    platform::Application::DataDirOverride(path);
    // Written right after the redirect, so the load benchmark has a file to read even when a
    // filter runs it alone.
    SaveDataManager::SaveDataArray(SixCars(), GameConstant::CarData);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

// A function-local static is built on the first call and destroyed at exit, so the file benchmarks
// share one folder, and the library's repeated calls of a benchmark do not create another.
void UseBenchFolder() { static BenchFolder folder; }

const std::string& CarText() {
  static const std::string text = JsonHelper::SetJsonArray(SixCars());
  return text;
}

void BM_BareJsonParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(CarText()));
  // Iterations times text size lets the library print bytes per second, comparable with the typed
  // load because both read the same text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CarText().size()));
}
BENCHMARK(BM_BareJsonParse);

void BM_LoadCarDataText(benchmark::State& state) {
  // Produces CarData records from the text that the bare parse reads, so the difference between
  // the two is the cost of the typed read.
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::GetJsonArray<GameData::CarData>(CarText()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CarText().size()));
}
BENCHMARK(BM_LoadCarDataText);

void BM_SaveCarDataText(benchmark::State& state) {
  // Built before the loop so that only serialization is timed.
  const auto cars = SixCars();
  for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::SetJsonArray(cars));
}
BENCHMARK(BM_SaveCarDataText);

void BM_LoadCarDataFile(benchmark::State& state) {
  UseBenchFolder();
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveDataManager::LoadDataArray<GameData::CarData>(GameConstant::CarData));
}
BENCHMARK(BM_LoadCarDataFile);

// Includes both fsyncs of an atomic replacement, so it measures the disk more than the code.
void BM_SaveCarDataFile(benchmark::State& state) {
  UseBenchFolder();
  const auto cars = SixCars();
  // Replaces the file with the same six cars, so a load that runs afterwards still finds equal
  // content.
  for (auto _ : state) benchmark::DoNotOptimize(SaveDataManager::SaveDataArray(cars, GameConstant::CarData));
}
BENCHMARK(BM_SaveCarDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    // These names carry no suffix because the registrations set no iteration count or manual time;
    // adding either would change the name and silence the line.
    reporter.PrintRatio("BM_LoadCarDataText", "BM_BareJsonParse",
                        "6-car CarData load (parse + typed read) vs a bare parse");
    reporter.PrintRatio("BM_LoadCarDataFile", "BM_BareJsonParse",
                        "6-car CarData load from its file vs a bare parse");
  });
}
