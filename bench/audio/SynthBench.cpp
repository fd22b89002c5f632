// Cost of sound made while playing: one second of music through FluidSynth, one second of engine.
// Reported as time per second of sound, which the main prints as a fraction of real time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/EngineSynth.h"
#include "platform/audio/MidiMusic.h"
#include "platform/audio/MidiScore.h"
#include "platform/audio/SoundFontSynth.h"
#include "platform/audio/TyreSynth.h"
#include "platform/core/Application.h"

namespace {

constexpr int kRate = 48000;

void RenderSecond(platform::AudioStream& stream, std::vector<float>& out) {
  for (int at = 0; at < kRate; at += 512) stream.Render(out.data(), std::min(512, kRate - at), 1.0);
}

void BM_RealTimeMusic(benchmark::State& state) {
  auto score = platform::MidiScore::Load(platform::Application::ContentPath() + "/music/open_road.mid");
  const std::string font = platform::SoundFontSynth::FindSoundFont();
  if (!score || font.empty()) {
    state.SkipWithError("needs content/music/open_road.mid and a General MIDI SoundFont");
    return;
  }
  auto clip = platform::MidiMusic::MakeClip(score.Value(), font);
  auto stream = clip->OpenStream(kRate);
  std::vector<float> out(2 * 512);
  RenderSecond(*stream, out);  // past the intro's first notes
  for (auto _ : state) {
    RenderSecond(*stream, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RealTimeMusic)->Unit(benchmark::kMillisecond);

void BM_RealTimeEngine(benchmark::State& state) {
  auto controls = std::make_shared<platform::EngineSoundControls>();
  controls->Set(platform::EngineSoundInput{4500.0f, 7000.0f, 0.8f, 2, 0.5f, false});
  platform::EngineSynth engine(controls, platform::EngineCharacter{}, kRate);
  platform::TyreSynth tyres(controls, kRate);
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    RenderSecond(engine, out);
    RenderSecond(tyres, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RealTimeEngine)->Unit(benchmark::kMillisecond);

}  // namespace
