/*
 * Keeps one set of quality values per engine: choosing a level replaces the whole set with its
 * preset, and the single setters then change one value in it. Reads fall back to the level 2
 * values when no state is found. A single setter leaves the level number alone, so GetQualityLevel
 * may name a preset whose values have since been altered.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {
namespace {

struct QualityState {
  int level = 2;
  QualityLevel values = QualitySettings::Preset(2);
};

// Per engine, like every run-time setting: a second engine starts from the stored default.
QualityState& Settings() { return Service<QualityState>(); }

// Reads with no engine (static tables, tools) see the default level.
const QualityState& SettingsToRead() {
  // Static, because Current hands out a reference that must stay valid after the call.
  static const QualityState defaults;
  const QualityState* state = FindService<QualityState>();
  return state ? *state : defaults;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names{"Low", "Mid", "High"};
  return names;
}

QualityLevel QualitySettings::Preset(int level) {
  switch (level) {
    case 0:
      return {0, AnisotropicFiltering::Disable, ShadowResolution::Low, 0, false, 0.0f, 0, 0};
    case 1:
      return {4, AnisotropicFiltering::Enable, ShadowResolution::High, 4, false, 3.0f, 0, 1};
    // Levels other than 0 and 1, even those out of range, get the High values here;
    // SetQualityLevel checks the range before it calls this.
    default:
      return {8, AnisotropicFiltering::ForceEnable, ShadowResolution::VeryHigh, 6, false, 20.0f, 2, 2};
  }
}

int QualitySettings::GetQualityLevel() { return SettingsToRead().level; }

void QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level > 2) return;
  Settings().level = level;
  Settings().values = Preset(level);
}

const QualityLevel& QualitySettings::Current() { return SettingsToRead().values; }

// Only negative counts are caught here; the upper limit depends on the driver, so the renderer
// applies it.
void QualitySettings::antiAliasing(int samples) { Settings().values.antiAliasing = std::max(samples, 0); }
void QualitySettings::anisotropicFiltering(AnisotropicFiltering mode) {
  Settings().values.anisotropicFiltering = mode;
}
void QualitySettings::shadowResolution(ShadowResolution r) { Settings().values.shadowResolution = r; }
void QualitySettings::pixelLightCount(int count) { Settings().values.pixelLightCount = std::max(count, 0); }
void QualitySettings::realtimeReflectionProbes(bool on) { Settings().values.realtimeReflectionProbes = on; }
void QualitySettings::shadowDistance(float metres) {
  Settings().values.shadowDistance = std::max(metres, 0.0f);
}
void QualitySettings::shadowCascades(int count) {
  // A count of 3 is stored as it is, and the renderer then draws 2 cascades for it.
  Settings().values.shadowCascades = std::clamp(count, 0, 4);
}
void QualitySettings::vSyncCount(int count) { Settings().values.vSyncCount = std::clamp(count, 0, 4); }

int QualitySettings::ShadowMapSize(ShadowResolution resolution) {
  switch (resolution) {
    case ShadowResolution::Low:
      return 512;
    case ShadowResolution::Medium:
      return 1024;
    case ShadowResolution::High:
      return 2048;
    case ShadowResolution::VeryHigh:
      return 4096;
  }
  return 1024;
}

}  // namespace platform
