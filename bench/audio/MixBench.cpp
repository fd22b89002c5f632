// Mixing cost: 32 sources through the mixer against a plain sum of the same samples (the limit).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/internal/MixRenderer.h"

namespace {

constexpr int kRate = 48000;
constexpr int kSources = 32;
constexpr int kBlock = 512;
constexpr int kClipFrames = kRate * 2;

const std::vector<std::vector<float>>& Clips() {
  static const auto clips = [] {
    std::vector<std::vector<float>> c(kSources, std::vector<float>(kClipFrames));
    for (int s = 0; s < kSources; ++s) {
      for (int i = 0; i < kClipFrames; ++i)
        c[s][i] = 0.02f * std::sin(0.01f * (s + 1) * static_cast<float>(i));
    }
    return c;
  }();
  return clips;
}

// The limit: every source's samples added straight into the stereo output.
void BM_PlainSum(benchmark::State& state) {
  const auto& clips = Clips();
  std::vector<float> out(2 * kBlock);
  int64_t at = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (const auto& clip : clips) {
      const float* s = clip.data() + at;
      for (int f = 0; f < kBlock; ++f) {
        out[2 * f] += s[f];
        out[2 * f + 1] += s[f];
      }
    }
    at = (at + kBlock) % (kClipFrames - kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_PlainSum);

// The mixer with 32 looping voices on two buses, gains and limiter; range(0) is the pitch ×1000.
void BM_Mixer(benchmark::State& state) {
  const auto& clips = Clips();
  platform::MixRenderer renderer(kRate);
  auto snapshot = std::make_unique<platform::MixSnapshot>();
  snapshot->busCount = 3;
  snapshot->buses[1] = {0, 0.5f};
  snapshot->buses[2] = {0, 0.7f};
  for (int s = 0; s < kSources; ++s) {
    platform::VoiceParams& v = snapshot->voices[s];
    v.playId = static_cast<uint32_t>(s + 1);
    v.samples = clips[s].data();
    v.frames = kClipFrames;
    v.loop = true;
    v.step = static_cast<double>(state.range(0)) / 1000.0;
    v.gainL = 0.8f;
    v.gainR = 0.6f;
    v.bus = 1 + s % 2;
  }
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    renderer.Render(*snapshot, out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Mixer)->Arg(1000)->Arg(1250);

}  // namespace
