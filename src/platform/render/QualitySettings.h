#pragma once
// The engine's quality values. A preset (0 Low, 1 Mid, 2 High) sets all eight at once;
// each can also be set alone. The renderer reads them every frame, so a change shows
// on the next frame.
#include <string>
#include <vector>

namespace platform {

enum class AnisotropicFiltering : uint8_t { Disable, Enable, ForceEnable };
enum class ShadowResolution : uint8_t { Low, Medium, High, VeryHigh };

struct QualityLevel {
  int antiAliasing = 0;  // multisample count: 0, 2, 4 or 8 (clamped to what the driver offers)
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
  ShadowResolution shadowResolution = ShadowResolution::Low;
  int pixelLightCount = 0;  // point and spot lights lit per pixel
  bool realtimeReflectionProbes = false;
  float shadowDistance = 0.0f;  // metres from the camera; 0: no shadows
  int shadowCascades = 0;       // 0 or 1: one shadow map; 2 or 4 cascades
  int vSyncCount = 0;           // swap every n-th refresh; 0: no vsync
  bool operator==(const QualityLevel&) const = default;
};

class QualitySettings {
 public:
  static const std::vector<std::string>& Names();  // "Low", "Mid", "High"
  static QualityLevel Preset(int level);
  static int GetQualityLevel();
  // Applies the preset's eight values; a level outside 0..2 changes nothing.
  static void SetQualityLevel(int level);
  static const QualityLevel& Current();

  static void antiAliasing(int samples);
  static void anisotropicFiltering(AnisotropicFiltering mode);
  static void shadowResolution(ShadowResolution resolution);
  static void pixelLightCount(int count);
  static void realtimeReflectionProbes(bool on);
  static void shadowDistance(float metres);
  static void shadowCascades(int count);
  static void vSyncCount(int count);

  // Shadow map size (pixels per cascade) of a resolution step.
  static int ShadowMapSize(ShadowResolution resolution);
};

}  // namespace platform
