#pragma once
// The per-engine physics facility over Box2D: trigger areas in two dynamic trees (static, moving)
// with one trigger pass per frame, overlap and ray queries, and a world that integrates bodies once
// per fixed step. The pass and the queries' syncing visit only areas that are enabled on active
// objects (sleeping ones keep their place in the trees and are skipped when found), so deactivated
// rooms kept in memory cost them nothing. Install it once per engine; areas and bodies find it
// through Current().
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/TriggerArea.h"

namespace plat {

class Engine;
class Body2D;

struct RayHit {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  Ref<TriggerArea> area;
};

class Physics : public std::enable_shared_from_this<Physics> {
  struct Key {};

 public:
  // Adds the fixed-step and trigger-pass hooks to the engine (once; a second call returns the
  // first) and adopts areas and bodies already on active objects.
  static Physics& Install(Engine& engine);
  static Physics* Of(const Engine& engine);  // none before Install
  static Physics* Current();                 // of the current engine; none before Install

  Physics(Key, Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  LayerMatrix& layerMatrix() { return layers_; }
  const LayerMatrix& layerMatrix() const { return layers_; }
  Vec2 gravity() const;
  void SetGravity(Vec2 g);  // default (0, -9.81)

  // Queries run at once on current transforms, over every area that is enabled, on an active
  // object and not marked, started or not. The mask selects the areas' object layers.
  bool OverlapCircle(Vec2 centre, float radius, LayerMask mask = kAllLayers);
  std::vector<Ref<TriggerArea>> OverlapCircleAll(Vec2 centre, float radius,
                                                 LayerMask mask = kAllLayers);  // creation order
  // The nearest hit along the ray; a shape containing the origin is not reported. An unlimited
  // distance is cut to kMaxRayDistance.
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  static constexpr float kMaxRayDistance = 1e6f;
  std::optional<RayHit> RayCast(Vec2 origin, Vec2 direction, float distance = kUnlimited, LayerMask mask = kAllLayers);

  // Run by the engine's hooks (phase 5); callable directly by tests and benchmarks.
  void FixedStep(float dt);  // integrate the bodies once
  void TriggerPass();        // sync, pair, then all ends and all begins

  std::size_t ContactCount() const;  // overlapping pairs as of the last pass
  std::size_t AreaCount() const;     // registered areas

 private:
  friend class TriggerArea;
  friend class Body2D;
  void Register(TriggerArea& area);
  void Unregister(TriggerArea& area);
  void Wake(TriggerArea& area);   // enabled on an active object: back into the pass
  void Sleep(TriggerArea& area);  // disabled or deactivated: out of the pass until woken
  void Register(Body2D& body);
  void Unregister(Body2D& body);
  static void WarnNotInstalled();

  struct Impl;
  Engine& engine_;
  LayerMatrix layers_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
