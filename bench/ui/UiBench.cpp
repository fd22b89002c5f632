// Shaping through the text engine against raw HarfBuzz on the same strings, and the
// layout and draw-list build of a settings-sized panel per frame. Compare each pair
// as a ratio from the same run (the machine is shared and noisy).
#include <benchmark/benchmark.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "platform/core/Engine.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/TextShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

struct Sample {
  FontSlot slot;
  std::u32string text;
};

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {FontSlot::Default,
       Utf8::Decode("Rising water floods the road; tow the car to the finish before time runs out.")},
      {FontSlot::Arabic,
       Utf8::Decode(RtlShaper::Shape("الماء يرتفع، أسرع إلى خط النهاية قبل أن ينتهي الوقت", true, true))},
      {FontSlot::Hindi, Utf8::Decode("पानी बढ़ रहा है, समय खत्म होने से पहले गाड़ी को अंत तक ले जाओ")},
      {FontSlot::Japan,
       Utf8::Decode("水位が上がっています。時間切れになる前に車をゴールまで運んでください。")},
  };
  return samples;
}

int64_t TotalChars() {
  int64_t n = 0;
  for (const Sample& s : Samples()) n += static_cast<int64_t>(s.text.size());
  return n;
}

// Baseline: one hb_shape per string with the primary face, direction and script given.
void BM_ShapeRawHarfBuzz(benchmark::State& state) {
  FontLibrary& fonts = FontLibrary::Shared();
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(s.text.data()),
                          static_cast<int>(s.text.size()), 0, -1);
      hb_buffer_guess_segment_properties(buffer);
      hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
      hb_shape(fonts.Slot(s.slot).Primary()->Shaping(), buffer, nullptr, 0);
      benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
    }
  }
  hb_buffer_destroy(buffer);
  state.SetItemsProcessed(state.iterations() * TotalChars());
}
BENCHMARK(BM_ShapeRawHarfBuzz);

// The engine's shaper: runs by fallback face and script, then HarfBuzz, into glyph records.
void BM_ShapeTextShaper(benchmark::State& state) {
  FontLibrary& fonts = FontLibrary::Shared();
  std::vector<ShapedGlyph> glyphs;
  for (auto _ : state) {
    for (const Sample& s : Samples()) {
      glyphs.clear();
      TextShaper::Shape(fonts.Slot(s.slot), s.text, glyphs);
      benchmark::DoNotOptimize(glyphs.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * TotalChars());
}
BENCHMARK(BM_ShapeTextShaper);

// A settings panel: title, six toggles, four sliders with labels, two drop-downs, an
// input field and three buttons, in a column on a rounded panel.
void BuildSettingsPanel() {
  using namespace platform::ui;
  Canvas* canvas = UiFactory::CreateCanvas("Settings");
  ui::Image* panel = UiFactory::CreatePanel(canvas->gameObject(), "Panel");
  panel->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {720, 1000});
  GameObject& p = panel->gameObject();
  UiFactory::AddColumn(p, 12.0f, {32, 32, 32, 32});
  UiFactory::CreateText(p, "Title", "Settings", 44.0f);
  for (const char* name : {"Music", "Sound", "Vibration", "Notifications", "Left hand", "Show FPS"})
    UiFactory::CreateToggle(p, name, name, true);
  for (const char* name : {"Music volume", "Effects volume", "Steering", "Camera"}) {
    UiFactory::CreateText(p, std::string(name) + " label", name, 21.0f);
    UiFactory::CreateSlider(p, name, 0.0f, 100.0f, 50.0f, true);
  }
  UiFactory::CreateDropdown(p, "Quality", {"Low", "Medium", "High"});
  UiFactory::CreateDropdown(p, "Controls", {"Buttons", "Wheel", "Tilt"});
  UiFactory::CreateInputField(p, "Name", "Player name", 16)->SetTextWithoutNotify("Rider 42");
  for (const char* name : {"Save", "Reset", "Back"}) UiFactory::CreateButton(p, name, name);
}

void BM_SettingsPanelLayoutAndDrawList(benchmark::State& state) {
  Engine engine(EngineConfig{});
  ui::UiSystem& ui = Service<ui::UiSystem>();
  ui.ScreenSize({1920, 1080});
  BuildSettingsPanel();
  ui.Build();  // glyphs into the atlas once, as after the first frame
  size_t vertices = 0;
  for (auto _ : state) {
    ui.Build();
    vertices = ui.ScreenDrawLists().front()->Vertices().size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["commands"] = static_cast<double>(ui.ScreenDrawLists().front()->Commands().size());
}
BENCHMARK(BM_SettingsPanelLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// Baseline: only emitting the same panel's finished geometry into a draw list.
void BM_SettingsPanelGeometryOnly(benchmark::State& state) {
  Engine engine(EngineConfig{});
  ui::UiSystem& ui = Service<ui::UiSystem>();
  ui.ScreenSize({1920, 1080});
  BuildSettingsPanel();
  ui.Build();
  const DrawList2D& built = *ui.ScreenDrawLists().front();
  // Each command's own vertices, with indices counted from its first vertex.
  struct Piece {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    const Image* texture;
    TextureMode mode;
  };
  std::vector<Piece> pieces;
  for (const DrawCommand2D& command : built.Commands()) {
    const auto first = built.Indices().begin() + command.firstIndex;
    const auto [lo, hi] = std::minmax_element(first, first + command.indexCount);
    Piece piece{{built.Vertices().begin() + *lo, built.Vertices().begin() + *hi + 1},
                {},
                command.texture,
                command.mode};
    for (auto i = first; i != first + command.indexCount; ++i) piece.indices.push_back(*i - *lo);
    pieces.push_back(std::move(piece));
  }
  DrawList2D copy;
  for (auto _ : state) {
    copy.Clear();
    for (const Piece& piece : pieces)
      copy.AddTriangles(piece.vertices, piece.indices, piece.texture, piece.mode);
    benchmark::DoNotOptimize(copy.Indices().data());
  }
}
BENCHMARK(BM_SettingsPanelGeometryOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_ShapeTextShaper", "BM_ShapeRawHarfBuzz",
                        "fallback runs + forced direction vs one hb_shape a string");
    reporter.PrintRatio("BM_SettingsPanelLayoutAndDrawList", "BM_SettingsPanelGeometryOnly",
                        "layout and painting vs emitting the same geometry");
    if (auto it = reporter.times.find("BM_SettingsPanelLayoutAndDrawList"); it != reporter.times.end())
      std::printf("frame share %-28s %6.2f%%  (of a 60 fps frame)\n", "BM_SettingsPanelLayoutAndDrawList",
                  it->second / (1.0 / 60.0) * 100.0);
  });
}
