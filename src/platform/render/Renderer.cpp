/*
 * Builds each frame's draw list and hands it to the video backend as one pass per camera.
 * RenderFrame gathers and sorts the awake sprites once, then for each camera merges them with the
 * items its draw sources supply. Sort keys of both kinds live in one shared array that items refer
 * to by offset, so it must stay intact while slots are compared. The finished passes are compared
 * with those last shown, and an unchanged frame is repeated where the backend can do so. The
 * renderer lives as long as the engine hooks that hold it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"

namespace plat {
namespace {

// The cameras, in creation order (they register when attached; the dead are pruned each frame).
// Sprite renderers and sorting groups are listed by the engine while their objects are awake, so
// the rooms asleep behind the snake cost the gathering nothing.
struct Tracked {
  std::vector<Ref<Camera>> cameras;
};
PerEngine<Tracked> g_tracked;

std::vector<std::pair<std::uint64_t, std::weak_ptr<Renderer>>>& Installed() {
  static std::vector<std::pair<std::uint64_t, std::weak_ptr<Renderer>>> installed;
  return installed;
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  // Only references whose object is gone are dropped. A disabled camera stays listed and is
  // filtered out in CamerasByDepth, so it can come back.
  std::erase_if(list, [](const Ref<T>& r) { return r.PeekUntilReleased() == nullptr; });
}

}  // namespace

void Renderer::Track(SpriteRenderer& r) { Engine::Current().ListWhileAwake(r, Engine::AwakeKind::SpriteRenderer); }
void Renderer::Track(SortingGroup& g) { Engine::Current().ListWhileAwake(g, Engine::AwakeKind::SortingGroup); }
void Renderer::Track(Camera& c) { g_tracked->cameras.emplace_back(&c); }

std::vector<Camera*> Renderer::CamerasByDepth() {
  std::vector<Camera*> cameras;
  for (const auto& ref : g_tracked->cameras)
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) cameras.push_back(c);
  // Lower depth is drawn first. The stable sort leaves cameras of equal depth in creation order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

Renderer& Renderer::Install(Engine& engine) {
  // A repeated call must not add the hooks again, or animators would advance twice per frame.
  if (Renderer* existing = Of(engine)) return *existing;
  auto& installed = Installed();
  std::erase_if(installed, [](const auto& e) { return e.second.expired(); });
  auto renderer = std::make_shared<Renderer>(engine);
  installed.emplace_back(engine.Id(), renderer);
  // The hooks own the renderer, so it goes with the engine (before its video backend).
  engine.AddPhaseHook(Engine::Phase::Animation, kAnimationHookOrder,
                      [renderer] { Animator::AdvanceAll(renderer->engine_.time().deltaTime); });
  engine.AddPhaseHook(Engine::Phase::Render, kRenderHookOrder, [renderer] { renderer->RenderFrame(); });
  return *renderer;
}

Renderer* Renderer::Of(const Engine& engine) {
  // The raw pointer handed out stays valid only because the hooks hold the renderer; the lock here
  // ends on return. Callers must not keep it beyond the engine.
  for (auto& [id, weak] : Installed())
    if (id == engine.Id())
      if (auto r = weak.lock()) return r.get();
  return nullptr;
}

Renderer* Renderer::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

Renderer::Renderer(Engine& engine) : engine_(engine), link_(std::make_shared<VideoLink>()) {
  link_->video = engine.video();
}

// The link is shared, so a holder that outlives the renderer finds a null video instead of a stale
// pointer.
Renderer::~Renderer() { link_->video = nullptr; }

int Renderer::AddDrawSource(DrawSource source) {
  // Ids come from a counter and are not reused after removal, so an old id cannot remove a newer
  // source.
  const int id = nextSourceId_++;
  sources_.emplace_back(id, std::move(source));
  return id;
}

void Renderer::RemoveDrawSource(int id) {
  std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

Renderer::Slot Renderer::MakeSlot(const SortKey& k, std::uint32_t index) {
  // Flipping the sign bit makes int32 order agree with unsigned order.
  const auto biased = [](std::int32_t v) {
    // For example, -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000, so -1 still sorts before 0.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) ^ 0x80000000u);
  };
  // Rank fills the high half and order the low half, so a single comparison settles both and order
  // counts only within equal ranks.
  return {(biased(k.rank) << 32) | biased(k.order), k.sequence, index};
}

bool Renderer::SlotBefore(const Slot& a, const std::vector<Item>& itemsA, const Slot& b,
                          const std::vector<Item>& itemsB) const {
  // The outermost key is compared from the slots alone; the items and the key array are read only
  // on a tie. The two slots may come from different lists, as in the merge of EmitCamera.
  if (a.primary != b.primary) return a.primary < b.primary;
  if (a.secondary != b.secondary) return a.secondary < b.secondary;
  // The same outermost level: members of one group. Compare the levels below it.
  const Item& x = itemsA[a.index];
  const Item& y = itemsB[b.index];
  const std::uint32_t n = std::min(x.keyLength, y.keyLength);
  // Starts at 1 because level 0 is what the slots have already compared.
  for (std::uint32_t i = 1; i < n; ++i) {
    const SortKey& p = keys_[x.keyOffset + i];
    const SortKey& q = keys_[y.keyOffset + i];
    if (p.rank != q.rank) return p.rank < q.rank;
    if (p.order != q.order) return p.order < q.order;
    if (p.sequence != q.sequence) return p.sequence < q.sequence;
  }
  // When one key is the beginning of the other, the shorter one goes first.
  if (x.keyLength != y.keyLength) return x.keyLength < y.keyLength;
  // The index makes the unstable std::sort keep submission order. Items of different lists that
  // tie completely are not before each other, so the merge emits the sprite first.
  return &itemsA == &itemsB && a.index < b.index;  // equal source items keep their submission order
}

void Renderer::SortItems(const std::vector<Item>& items, std::vector<Slot>& slots) const {
  slots.clear();
  // Small slots are sorted instead of the items, which stay in place and are reached through the
  // index.
  for (std::uint32_t i = 0; i < items.size(); ++i) slots.push_back(MakeSlot(keys_[items[i].keyOffset], i));
  std::sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) { return SlotBefore(a, items, b, items); });
}

void Renderer::GatherSprites() {
  // The enabled groups on active objects; an object's first group counts.
  std::unordered_map<const Object*, const SortingGroup*> groupOf;
  for (Component* c : engine_.Awake(Engine::AwakeKind::SortingGroup)) {
    const auto* g = static_cast<const SortingGroup*>(c);
    if (g->enabled()) groupOf.emplace(&g->object(), g);
  }

  items_.clear();
  keys_.clear();
  std::vector<const SortingGroup*> chain;
  for (Component* c : engine_.Awake(Engine::AwakeKind::SpriteRenderer)) {
    auto* r = static_cast<SpriteRenderer*>(c);
    if (!r->enabled() || !r->sprite()) continue;
    Object& o = r->object();
    if (!o.activeInHierarchy()) continue;
    const Sprite& sprite = *r->sprite();

    Item item;
    item.object = &o;
    item.layer = o.layer();
    item.rank = r->sortingLayerRank();
    item.order = r->sortingOrder();
    // An offset and not a pointer, because the key array can reallocate while it grows.
    item.keyOffset = static_cast<std::uint32_t>(keys_.size());
    if (!groupOf.empty()) {
      chain.clear();
      // The walk starts at the object itself, so its own group counts, and it collects the groups
      // from the innermost outwards.
      for (const Object* a = &o; a; a = a->parent())
        if (auto it = groupOf.find(a); it != groupOf.end()) chain.push_back(it->second);
      for (auto g = chain.rbegin(); g != chain.rend(); ++g)  // outermost group first
        keys_.push_back({(*g)->sortingLayerRank(), (*g)->sortingOrder(), (*g)->CreationSequence()});
    }
    // The renderer's own key comes last. A sprite of order 5 in a group of order 2 competes with
    // the outside as 2, and its 5 counts only among the members of that group.
    keys_.push_back({item.rank, item.order, r->CreationSequence()});
    item.keyLength = static_cast<std::uint32_t>(keys_.size()) - item.keyOffset;
    item.texture = sprite.texture().get();
    sprite.UvRect(item.u0, item.v0, item.u1, item.v1);
    item.transform = o.transform().LocalToWorld() * sprite.QuadToLocal();
    item.color = r->color();
    item.sprite = r->sprite();
    items_.push_back(std::move(item));
  }
  // One sort serves all cameras; the layer test is left to EmitCamera.
  SortItems(items_, sorted_);
}

void Renderer::EmitCamera(Camera& camera, IVideo* video) {
  // Items from other facilities for this camera, sorted on their own, then merged with the sprites.
  extra_.clear();
  // Keys of source items are appended behind the sprite keys and cut off again at the end, so each
  // camera starts from the sprite keys alone.
  const std::size_t spriteKeys = keys_.size();
  for (auto& [id, source] : sources_) {
    sourceItems_.clear();
    source(camera, sourceItems_);
    for (DrawItem& d : sourceItems_) {
      Item item;
      item.object = d.object.get();
      // Source items skip the layer test in the merge below, so a source has to filter for the
      // camera it is given.
      item.layer = -1;
      item.rank = d.layerRank;
      item.order = d.order;
      item.keyOffset = static_cast<std::uint32_t>(keys_.size());
      // A single level: source items belong to no sorting group and compete with whole groups at
      // the outermost level.
      item.keyLength = 1;
      keys_.push_back({d.layerRank, d.order, d.sequence});
      // The item takes over ownership because the scratch list is cleared before the next source
      // runs, while the raw pointer is used until the quads are emitted.
      item.heldTexture = std::move(d.texture);
      item.texture = item.heldTexture.get();
      item.u0 = d.u0, item.v0 = d.v0, item.u1 = d.u1, item.v1 = d.v1;
      item.transform = d.transform;
      item.color = d.color;
      item.sprite = std::move(d.sprite);
      extra_.push_back(std::move(item));
    }
  }
  SortItems(extra_, extraSorted_);

  DrawPass* pass = nullptr;
  if (video) {
    // Passes are reused from frame to frame, and passCount_ tells how many belong to this one.
    // Clearing the quads keeps their memory.
    if (passes_.size() <= passCount_) passes_.emplace_back();
    pass = &passes_[passCount_++];
    pass->quads.clear();
    const Vec3 p = camera.transform().position();
    pass->center = p.xy();
    pass->halfHeight = camera.orthographicSize();
    pass->rotationDeg = camera.transform().worldRotationZ();
    pass->background = camera.backgroundColor();
    pass->clear = camera.clearsBackground();
    const ViewportRect r = camera.rect();
    pass->viewport[0] = r.x, pass->viewport[1] = r.y, pass->viewport[2] = r.width, pass->viewport[3] = r.height;
  }
  const Ref<Camera> cameraRef(&camera);
  auto emit = [&](Item& item) {
    // Recorded even without a video backend; only the quads below need one, and pass is null in
    // that case.
    lastFrame_.push_back({Ref<Object>(item.object), item.rank, item.order, item.sprite, item.color, cameraRef});
    if (!video) return;
    DrawQuad q;
    q.texture = item.texture ? item.texture->Bind(link_) : 0;
    q.u0 = item.u0, q.v0 = item.v0, q.u1 = item.u1, q.v1 = item.v1;
    q.transform = item.transform;
    q.color = item.color;
    pass->quads.push_back(q);
  };
  std::size_t e = 0;
  for (const Slot& slot : sorted_) {
    Item& item = items_[slot.index];
    // Skipping a sprite leaves the source items waiting: those due before it come out ahead of the
    // next visible sprite or in the loop after this one.
    if (!camera.Sees(item.layer)) continue;
    while (e < extraSorted_.size() && SlotBefore(extraSorted_[e], extra_, slot, items_))
      emit(extra_[extraSorted_[e++].index]);
    emit(item);
  }
  while (e < extraSorted_.size()) emit(extra_[extraSorted_[e++].index]);
  keys_.resize(spriteKeys);
}

namespace {

// Bit for bit, so that nothing that could change a pixel (not even -0 for 0, or a NaN) reads as
// unchanged.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// DrawQuad is compared as raw bytes, which needs it to be padding-free.
static_assert(sizeof(DrawQuad) == sizeof(TextureId) + 4 * sizeof(float) + sizeof(Affine2) + sizeof(Color));

// Compares the camera values and the quad count before the quads themselves. Empty lists are
// settled by their size, since memcmp needs valid pointers and an empty vector's data may be null.
bool SamePass(const DrawPass& a, const DrawPass& b) {
  return SameBits(a.center, b.center) && SameBits(a.halfHeight, b.halfHeight) &&
         SameBits(a.rotationDeg, b.rotationDeg) && SameBits(a.background, b.background) && a.clear == b.clear &&
         SameBits(a.viewport, b.viewport) && a.quads.size() == b.quads.size() &&
         (a.quads.empty() || std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(DrawQuad)) == 0);
}

}  // namespace

bool Renderer::SameAsShown(IVideo& video) const {
  // Quads name their texture by id only, so new texture content would leave them equal; the upload
  // count catches that.
  if (!shownValid_ || link_->uploads != shownUploads_ || passCount_ != shown_.size()) return false;
  if (video.DrawableWidth() != shownWidth_ || video.DrawableHeight() != shownHeight_) return false;
  for (std::size_t i = 0; i < passCount_; ++i)
    if (!SamePass(passes_[i], shown_[i])) return false;
  return true;
}

void Renderer::RenderFrame() {
  ++frames_;
  lastFrame_.clear();
  passCount_ = 0;
  IVideo* video = link_->video;
  Tracked& tracked = g_tracked.Get();
  Prune(tracked.cameras);
  const std::vector<Camera*> cameras = CamerasByDepth();
  // Without a camera the gathering is skipped and the frame has no passes, which still replaces a
  // shown frame that had some.
  if (!cameras.empty()) GatherSprites();
  for (Camera* camera : cameras) EmitCamera(*camera, video);
  if (!video) return;

  // A screen that did not change (the title, a paused game) costs no drawing.
  if (SameAsShown(*video) && video->RepeatLastFrame()) {
    // Reached only if the backend agreed to repeat; when it declines, the same passes are drawn in
    // full below.
    ++framesRepeated_;
    return;
  }
  video->BeginFrame();
  for (std::size_t i = 0; i < passCount_; ++i) video->Draw(passes_[i]);
  video->EndFrame();
  ++framesDrawn_;
  // Keep this frame as the shown one; the old shown passes become next frame's scratch.
  passes_.resize(std::max(passes_.size(), passCount_));
  shown_.resize(passCount_);
  // Swapping exchanges the quad lists without copying them. The old contents left in passes_ do no
  // harm, as EmitCamera clears the quads and sets each other field again.
  for (std::size_t i = 0; i < passCount_; ++i) std::swap(shown_[i], passes_[i]);
  shownValid_ = true;
  // Read after drawing, so uploads made while building this frame are included and only later ones
  // force a redraw.
  shownUploads_ = link_->uploads;
  shownWidth_ = video->DrawableWidth();
  shownHeight_ = video->DrawableHeight();
}

}  // namespace plat
