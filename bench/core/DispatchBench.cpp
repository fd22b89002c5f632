// Per-frame cost of the engine's Update dispatch over 10,000 components, against the limit:
// a plain loop of 10,000 virtual calls doing the same work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int kCount = 10000;

class Spinner : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(Spinner)
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

// The baseline: the same work behind a virtual call, objects allocated one by one like components.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};

struct PlainSpinner final : PlainBase {
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (const auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// The same loop with each object sitting among other allocations, as a component does among its
// object's (name, transform, component list): this isolates the engine's own dispatch overhead
// from the cost of the memory layout.
void BM_PlainVirtualLoopSpread(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  std::vector<std::unique_ptr<char[]>> neighbours;
  for (int i = 0; i < kCount; ++i) {
    neighbours.push_back(std::make_unique<char[]>(sizeof(platform::GameObject)));
    items.push_back(std::make_unique<PlainSpinner>());
  }
  for (auto _ : state) {
    for (const auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoopSpread);

// A plain loop of virtual calls over the engine's own component objects, as they sit in memory:
// what a frame would cost if the engine's dispatch took no time at all.
void BM_PlainLoopOverComponents(benchmark::State& state) {
  platform::EngineConfig config;
  config.clock = std::make_shared<platform::ManualClock>();
  platform::Engine engine(config);
  std::vector<platform::Component*> items;
  for (int i = 0; i < kCount; ++i)
    items.push_back(platform::GameObject::Create("spinner")->AddComponent<Spinner>());
  engine.Step(0.0f);
  for (auto _ : state) {
    for (platform::Component* item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoopOverComponents);

// One whole engine frame (no fixed step due) with 10,000 live components.
void BM_EngineFrame(benchmark::State& state) {
  platform::EngineConfig config;
  config.clock = std::make_shared<platform::ManualClock>();
  platform::Engine engine(config);
  for (int i = 0; i < kCount; ++i) platform::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Step(0.0f);  // runs every Start
  for (auto _ : state) {
    engine.Step(0.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrame);

}  // namespace
