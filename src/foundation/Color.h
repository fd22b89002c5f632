#pragma once
// A colour as the save files hold it: four floats in 0..1, sRGB.

namespace TeamplateGame {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Field list in declaration order, which is also the key order of the file.
  template <class Self, class Field>
  static void Fields(Self& self, Field&& field) {
    field("r", self.r);
    field("g", self.g);
    field("b", self.b);
    field("a", self.a);
  }
  bool operator==(const Color&) const = default;
};

}  // namespace TeamplateGame
