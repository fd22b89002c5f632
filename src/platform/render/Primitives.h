#pragma once
// Built-in meshes: unit cube, plane, sphere, cylinder and capsule, made once and shared.
#include <memory>

#include "platform/render/Mesh.h"

namespace platform {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Cube();                       // 1 m, centred
  static std::shared_ptr<Mesh> Plane(int subdivisions = 1);  // 1 m square in XZ facing +Y
  static std::shared_ptr<Mesh> Sphere();                     // diameter 1 m
  static std::shared_ptr<Mesh> Cylinder();                   // diameter 1 m, height 1 m along Y
};

}  // namespace platform
