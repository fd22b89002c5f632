#pragma once
// Adds the physics a model's nodes were exported with: a collider per node from its extras
// (collider kind, size, center, radius, height, trigger) and a Rigidbody where it gives a mass.
// Mesh kinds (convex, mesh, heightfield) use the node's own mesh. Wheel colliders are left to
// the car code; a node whose extras cannot make a collider is logged and skipped.
namespace platform {

class GameObject;
struct ModelData;

class ModelColliders {
 public:
  // Walks root and its descendants. `model` is the data root was instantiated from
  // (ModelLoader::Instantiate); it supplies the meshes of collider-only nodes, which have
  // no renderer. Nodes that already have a collider or rigid body are left as they are.
  // Returns how many colliders were added.
  static int Add(GameObject& root, const ModelData* model = nullptr);
};

}  // namespace platform
