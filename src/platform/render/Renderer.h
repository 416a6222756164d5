#pragma once
// The per-frame renderer of one engine. In the animation phase it advances the animators; in the
// render phase it gathers the active cameras by depth and, for each, the active enabled sprite
// renderers on layers the camera sees, sorts them by (layer rank, order, sorting group, creation
// sequence), and hands the camera's pass to the video backend. The draw list of the last frame is
// kept with or without a backend, which is what headless tests read.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/Video.h"

namespace plat {

class Engine;
class Object;
class Camera;
class SpriteRenderer;
class SortingGroup;

// One drawn quad as the draw list records it.
struct DrawRecord {
  Ref<Object> object;
  int layerRank = SortingLayers::kDefaultRank;
  std::int32_t order = 0;
  SpritePtr sprite;  // none for source items drawn without a sprite
  Color color;
  Ref<Camera> camera;
};

// A quad from another drawing facility (interface elements, text), sorted together with sprites at
// the top level of the draw order.
struct DrawItem {
  Ref<Object> object;
  int layerRank = SortingLayers::kDefaultRank;
  std::int32_t order = 0;
  std::uint64_t sequence = 0;        // creation sequence of the drawing component
  std::shared_ptr<Texture> texture;  // none: the backend's white texture
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Affine2 transform;  // unit quad [-0.5, 0.5]^2 to world units
  Color color;
  SpritePtr sprite;  // recorded in the draw list when set
};

class Renderer {
 public:
  // Lower orders run first in a phase: interface layout goes before kRenderHookOrder, particle
  // systems after kAnimationHookOrder.
  static constexpr int kAnimationHookOrder = 0;
  static constexpr int kRenderHookOrder = 100;

  // Creates the engine's renderer and registers its phase hooks; a second call returns the first.
  // The renderer lives as long as the engine's hooks.
  static Renderer& Install(Engine& engine);
  static Renderer* Of(const Engine& engine);  // none before Install
  static Renderer* Current();                 // of the current engine

  explicit Renderer(Engine& engine);  // use Install
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The render phase: every camera's pass, then present. A frame whose passes, texture uploads and
  // drawable size all equal the last drawn frame's is not drawn again: the backend shows the last
  // picture instead. Public for benchmarks and tools.
  void RenderFrame();
  // The next frame is drawn even when nothing changed (benchmarks; a backend that lost its picture).
  void ForceRedraw() { shownValid_ = false; }
  // Frames handed to the backend to draw, and frames it showed again unchanged.
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t framesRepeated() const { return framesRepeated_; }

  // Every quad of the last rendered frame, camera by camera in drawing order.
  const std::vector<DrawRecord>& lastFrame() const { return lastFrame_; }
  std::uint64_t framesRendered() const { return frames_; }

  using DrawSource = std::function<void(const Camera&, std::vector<DrawItem>&)>;
  int AddDrawSource(DrawSource source);  // called once per camera per frame; returns an id
  void RemoveDrawSource(int id);

  // How textures reach this engine's video backend (empty `video` when it has none).
  const std::shared_ptr<VideoLink>& videoLink() const { return link_; }

  // Called by the components when they are attached.
  static void Track(SpriteRenderer& r);
  static void Track(SortingGroup& g);
  static void Track(Camera& c);
  // Active, enabled cameras of the current engine by depth, ties in creation order.
  static std::vector<Camera*> CamerasByDepth();

 private:
  // One level of the draw order; an item's full key is its groups' levels (outermost first), then
  // its own.
  struct SortKey {
    std::int32_t rank;
    std::int32_t order;
    std::uint64_t sequence;
  };
  struct Item {
    Object* object = nullptr;
    int layer = 0;  // object layer, for culling (-1: source items, chosen per camera already)
    int rank = 0;
    std::int32_t order = 0;
    std::uint32_t keyOffset = 0, keyLength = 0;  // into keys_
    Texture* texture = nullptr;                  // kept alive by `sprite` or `heldTexture`
    std::shared_ptr<Texture> heldTexture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Affine2 transform;
    Color color;
    SpritePtr sprite;
  };
  // What the sort moves around: the outermost level packed into two integers, so most comparisons
  // never look further.
  struct Slot {
    std::uint64_t primary;    // rank, then order
    std::uint64_t secondary;  // creation sequence
    std::uint32_t index;
  };

  void GatherSprites();
  void SortItems(const std::vector<Item>& items, std::vector<Slot>& slots) const;
  bool SlotBefore(const Slot& a, const std::vector<Item>& itemsA, const Slot& b, const std::vector<Item>& itemsB) const;
  static Slot MakeSlot(const SortKey& outermost, std::uint32_t index);
  void EmitCamera(Camera& camera, IVideo* video);
  bool SameAsShown(IVideo& video) const;

  Engine& engine_;
  std::shared_ptr<VideoLink> link_;
  std::vector<DrawRecord> lastFrame_;
  std::uint64_t frames_ = 0;
  std::vector<std::pair<int, DrawSource>> sources_;
  int nextSourceId_ = 1;

  // Per-frame scratch, kept to avoid reallocating every frame.
  std::vector<Item> items_;
  std::vector<Slot> sorted_;
  std::vector<SortKey> keys_;
  std::vector<Item> extra_;
  std::vector<Slot> extraSorted_;
  std::vector<DrawItem> sourceItems_;
  std::vector<DrawPass> passes_;  // this frame's, the first passCount_ in use
  std::size_t passCount_ = 0;

  // What the backend shows now, to tell an unchanged frame.
  std::vector<DrawPass> shown_;
  bool shownValid_ = false;
  std::uint64_t shownUploads_ = 0;
  int shownWidth_ = 0, shownHeight_ = 0;
  std::uint64_t framesDrawn_ = 0, framesRepeated_ = 0;
};

}  // namespace plat
