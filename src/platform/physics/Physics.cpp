#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"

namespace plat {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

std::vector<std::pair<std::uint64_t, std::weak_ptr<Physics>>>& Installed() {
  static std::vector<std::pair<std::uint64_t, std::weak_ptr<Physics>>> installed;
  return installed;
}

PerEngine<bool> g_warnedNotInstalled;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Same(b2Vec2 a, b2Vec2 b) { return a.x == b.x && a.y == b.y; }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Longer moves in one pass are jumps, not steps the tree should expect to continue (world units).
constexpr float kLongestStep = 1.0f;

// Which tree holds an area's proxy.
enum class Tree : std::uint8_t { None, Static, Moving };

}  // namespace

// An area as the physics side knows it. Shapes are kept in world coordinates (identity transform),
// rebuilt whenever the object's transform or the area's shape changes. The record outlives its
// component until the pass has reported the ends of its pairs.
struct TriggerAreaRecord {
  std::uint64_t id = 0;
  TriggerArea* area = nullptr;  // null once unregistered
  Ref<TriggerArea> ref;
  ObjectRef object;
  std::uint64_t seq = 0;
  std::string tag;  // copies for ends reported after the object is gone
  int layer = 0;

  bool hasShape = false;
  bool isCircle = true;
  b2CircleShape circle;
  b2PolygonShape box;
  b2AABB aabb{};
  int32 proxy = b2_nullNode;
  Tree tree = Tree::None;
  bool awake = false;         // listed in Impl::awake, so the pass looks at it
  std::size_t awakeSlot = 0;  // its index there
  unsigned long long syncedVersion = 0;
  std::uint32_t syncedRevision = 0;
  const Object* syncedParent = nullptr;  // the version is a sum over ancestors: a reparent may repeat it
  bool live = false;
  bool loggedStaticMove = false;

  const b2Shape& shape() const {
    if (isCircle) return circle;
    return box;
  }
};

namespace {

using AreaRecord = TriggerAreaRecord;

struct BodyRecord {
  Body2D* body = nullptr;
  b2Body* b2 = nullptr;
  unsigned long long writtenVersion = 0;
  b2Vec2 position0{}, velocity0{};
  float angle0 = 0, angularVelocity0 = 0;
};

// A pair of record ids, lower id first.
struct PairKey {
  std::uint64_t a = 0, b = 0;
  auto operator<=>(const PairKey&) const = default;
};

// One side of a pair as it stood when the dispatch began.
struct Side {
  Ref<TriggerArea> area;
  ObjectRef object;
  std::string tag;
  int layer = 0;
  std::uint64_t seq = 0;
  bool goneBefore = false;  // marked or released before the dispatch began
};

template <class F>
struct TreeQuery {
  const b2DynamicTree* tree;
  F fn;
  bool QueryCallback(int32 proxy) {
    fn(static_cast<AreaRecord*>(tree->GetUserData(proxy)));
    return true;
  }
};

template <class F>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& fn) {
  TreeQuery<F&> q{&tree, fn};
  tree.Query(&q, box);
}

const b2Transform& Identity() {
  static const b2Transform identity = [] {
    b2Transform t;
    t.SetIdentity();
    return t;
  }();
  return identity;
}

bool Overlaps(const b2Shape& a, const b2Shape& b) { return b2TestOverlap(&a, 0, &b, 0, Identity(), Identity()); }

// Shapes whose own boxes are this far apart never pass the overlap test (it accepts distances
// below 10 x b2_epsilon), so the exact test is skipped for them. The trees hold boxes widened for
// movement, which find many such neighbours.
constexpr float kApart = 1e-3f;
bool Apart(const b2AABB& a, const b2AABB& b) {
  return b.lowerBound.x - a.upperBound.x > kApart || b.lowerBound.y - a.upperBound.y > kApart ||
         a.lowerBound.x - b.upperBound.x > kApart || a.lowerBound.y - b.upperBound.y > kApart;
}

}  // namespace

struct Physics::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
  b2DynamicTree staticTree, movingTree;
  // Ascending ids (registration order); each record stays at one address for the trees.
  std::vector<std::unique_ptr<AreaRecord>> areas;
  // The registered areas the pass looks at: all that may be live. An area leaves this list when it
  // is disabled or its object deactivated, and its enable step brings it back, so sleeping rooms
  // cost the pass nothing. A sleeping area keeps its proxy where it was: the pass skips it when the
  // broad phase finds it (not live), and sleep and wake stay O(1) for a room of areas. Unordered;
  // everything taken from it is sorted before anyone sees it.
  std::vector<AreaRecord*> awake;
  std::vector<AreaRecord*> live, resting;  // scratch for the pass
  std::map<std::uint64_t, BodyRecord> bodies;
  std::uint64_t nextId = 0;
  std::vector<PairKey> touching;        // sorted; as of the last pass
  std::vector<std::uint64_t> released;  // unregistered records waiting to be erased
  bool inPass = false;

  b2DynamicTree& TreeOf(Tree t) { return t == Tree::Static ? staticTree : movingTree; }

  // Puts the record's proxy into `want` (none: no proxy), or refits it where it is. The tree
  // stretches a moved proxy's box ahead along its last step, so an area that keeps moving the same
  // way is refitted only every few frames (the pairs come from exact shape tests either way).
  void Place(AreaRecord& r, Tree want, bool reshaped, b2Vec2 moved = b2Vec2_zero) {
    if (want == r.tree) {
      if (reshaped && r.tree != Tree::None) TreeOf(r.tree).MoveProxy(r.proxy, r.aabb, moved);
      return;
    }
    if (r.tree != Tree::None) TreeOf(r.tree).DestroyProxy(r.proxy);
    r.proxy = want == Tree::None ? b2_nullNode : TreeOf(want).CreateProxy(r.aabb, &r);
    r.tree = want;
  }

  void Wake(AreaRecord& r) {
    if (r.awake || !r.area) return;
    r.awake = true;
    r.awakeSlot = awake.size();
    awake.push_back(&r);
  }
  void Unlist(AreaRecord& r) {
    if (!r.awake) return;
    AreaRecord* last = awake.back();
    awake[r.awakeSlot] = last;
    last->awakeSlot = r.awakeSlot;
    awake.pop_back();
    r.awake = false;
    r.live = false;
  }
  // Out of the pass, its proxy on its current shape (a query may still need it while its object is
  // coming back, before its own enable step has run).
  void Sleep(AreaRecord& r) {
    if (!r.awake) return;
    Sync(r);
    Unlist(r);
  }

  AreaRecord* Find(std::uint64_t id) {
    auto it =
        std::lower_bound(areas.begin(), areas.end(), id, [](const auto& r, std::uint64_t v) { return r->id < v; });
    return it != areas.end() && (*it)->id == id ? it->get() : nullptr;
  }

  static void BuildShape(AreaRecord& r, const TriggerArea& a) {
    const Affine2 m = a.transform().LocalToWorld();
    const Vec2 centre = m.Apply(a.offset());
    r.hasShape = false;
    if (a.kind() == TriggerArea::Kind::Circle) {
      // A circle stays round: under uneven scale it takes the larger axis.
      const float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
      const float radius = a.radius() * scale;
      if (!(radius > 0) || !std::isfinite(radius) || !Finite(centre)) return;
      r.isCircle = true;
      r.circle.m_p = ToB2(centre);
      r.circle.m_radius = radius;
      r.circle.ComputeAABB(&r.aabb, Identity(), 0);
    } else {
      // The box's own axes carried through the object's matrix; a sheared result keeps its axis
      // lengths and the direction of its x axis.
      const float t = a.boxAngle() * kDegToRad;
      const float hx = a.size().x * 0.5f, hy = a.size().y * 0.5f;
      const Vec2 u = m.ApplyVector({std::cos(t) * hx, std::sin(t) * hx});
      const Vec2 v = m.ApplyVector({-std::sin(t) * hy, std::cos(t) * hy});
      const float ex = u.Length(), ey = v.Length();
      if (!(ex > 0) || !(ey > 0) || !std::isfinite(ex) || !std::isfinite(ey) || !Finite(centre)) return;
      r.isCircle = false;
      r.box.SetAsBox(ex, ey, ToB2(centre), std::atan2(u.y, u.x));
      r.box.m_radius = 0;  // no skin: a 0.8 box is 0.8 across
      r.box.ComputeAABB(&r.aabb, Identity(), 0);
    }
    r.hasShape = true;
  }

  // Brings one registered record up to date with its component's transform and shape, in the tree
  // that fits its state.
  void Sync(AreaRecord& r) {
    const TriggerArea& a = *r.area;
    if (r.seq == 0) r.seq = a.CreationSequence();
    const unsigned long long version = a.transform().Version();
    const Object* parent = a.object().parent();
    const bool reshaped = version != r.syncedVersion || a.revision_ != r.syncedRevision || parent != r.syncedParent;
    b2Vec2 moved = b2Vec2_zero;
    if (reshaped) {
      const b2Vec2 before = r.aabb.GetCenter();
      if (a.isStatic() && r.syncedVersion != 0 && version != r.syncedVersion && !r.loggedStaticMove) {
        r.loggedStaticMove = true;
        Log::Debug("static trigger area on '" + a.name() + "' moved");
      }
      BuildShape(r, a);
      // A jump (a teleport, a first shape) is not a step to stretch along.
      if (r.hasShape && r.tree != Tree::None) moved = r.aabb.GetCenter() - before;
      if (moved.LengthSquared() > kLongestStep * kLongestStep) moved = b2Vec2_zero;
      r.syncedVersion = version;
      r.syncedRevision = a.revision_;
      r.syncedParent = parent;
    }
    Place(r, !r.hasShape ? Tree::None : a.isStatic() ? Tree::Static : Tree::Moving, reshaped, moved);
  }

  // Queries see every enabled area on an active, unmarked object; they sync what they may report.
  static bool Queryable(const AreaRecord& r) { return r.area && r.area->isActiveAndEnabled(); }
  void SyncQueryable() {
    for (AreaRecord* r : awake)
      if (Queryable(*r)) Sync(*r);
  }
  // A sleeping area a query finds that is queryable again: its object was activated and its own
  // enable step has not run yet (an earlier component's step in the same activation asks). It is
  // woken and synced once the tree walk that found it is over.
  static bool WokenEarly(const AreaRecord& r) { return !r.awake && Queryable(r); }
  void WakeAll(const std::vector<AreaRecord*>& found) {
    for (AreaRecord* r : found) {
      Wake(*r);
      Sync(*r);
    }
  }
  static bool InMask(const AreaRecord& r, LayerMask mask) {
    return r.hasShape && (mask & LayerBit(r.area->object().layer())) != 0;
  }

  template <class F>
  void ForEachCandidate(const b2AABB& box, F&& fn) {
    QueryTree(movingTree, box, fn);
    QueryTree(staticTree, box, fn);
  }

  Side SideOf(const AreaRecord& r) const {
    Side s;
    s.area = r.ref;
    s.object = r.object;
    s.seq = r.seq;
    if (const Object* o = r.object.PeekUntilReleased()) {
      s.tag = o->tag();
      s.layer = o->layer();
    } else {
      s.tag = r.tag;
      s.layer = r.layer;
    }
    s.goneBefore = r.ref.get() == nullptr;
    return s;
  }

  bool Referenced(std::uint64_t id) const {
    for (const PairKey& p : touching)
      if (p.a == id || p.b == id) return true;
    return false;
  }
};

// --- Installation ---------------------------------------------------------------------------------

Physics& Physics::Install(Engine& engine) {
  if (Physics* existing = Of(engine)) return *existing;
  auto& installed = Installed();
  std::erase_if(installed, [](const auto& e) { return e.second.expired(); });
  auto physics = std::make_shared<Physics>(Key{}, engine);
  installed.emplace_back(engine.Id(), physics);
  // The hooks own the facility, so it lives exactly as long as the engine's schedule and outlasts
  // every area and body the engine releases.
  engine.AddPhaseHook(Engine::Phase::FixedStep, 0,
                      [physics, &engine] { physics->FixedStep(engine.time().fixedDeltaTime); });
  engine.AddPhaseHook(Engine::Phase::Triggers, 0, [physics] { physics->TriggerPass(); });
  engine.ForEachLiveComponent([&](Component* c) {
    if (auto* a = dynamic_cast<TriggerArea*>(c)) physics->Register(*a);
    if (auto* b = dynamic_cast<Body2D*>(c)) physics->Register(*b);
    return true;
  });
  return *physics;
}

Physics* Physics::Of(const Engine& engine) {
  for (auto& [id, weak] : Installed())
    if (id == engine.Id())
      if (auto p = weak.lock()) return p.get();
  return nullptr;
}

Physics* Physics::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

void Physics::WarnNotInstalled() {
  bool& warned = g_warnedNotInstalled.Get();
  if (warned) return;
  warned = true;
  Log::Warning("physics is not installed on this engine: trigger areas and bodies stay inert");
}

Physics::Physics(Key, Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->world.SetAllowSleeping(false);
}

Physics::~Physics() = default;

Vec2 Physics::gravity() const { return FromB2(impl_->world.GetGravity()); }
void Physics::SetGravity(Vec2 g) { impl_->world.SetGravity(ToB2(g)); }

std::size_t Physics::ContactCount() const { return impl_->touching.size(); }
std::size_t Physics::AreaCount() const {
  return static_cast<std::size_t>(
      std::count_if(impl_->areas.begin(), impl_->areas.end(), [](const auto& r) { return r->area != nullptr; }));
}

// --- Registration ---------------------------------------------------------------------------------

void Physics::Register(TriggerArea& area) {
  if (area.areaId_ != 0) return;
  const std::uint64_t id = ++impl_->nextId;
  AreaRecord& r = *impl_->areas.emplace_back(std::make_unique<AreaRecord>());
  r.id = id;
  r.area = &area;
  r.ref = Ref<TriggerArea>(&area);
  r.object = area.objectRef();
  r.seq = area.CreationSequence();  // 0 while it is being attached; filled at the first sync
  area.areaId_ = id;
  area.record_ = &r;
  area.physics_ = weak_from_this();
  // Awake until a pass finds it cannot take part: it may be on an object that is still being built.
  impl_->Wake(r);
}

void Physics::Wake(TriggerArea& area) {
  if (area.record_) impl_->Wake(*area.record_);
}

void Physics::Sleep(TriggerArea& area) {
  if (area.record_) impl_->Sleep(*area.record_);
}

void Physics::Unregister(TriggerArea& area) {
  if (!area.record_) return;
  AreaRecord& r = *area.record_;
  r.tag = area.object().tag();
  r.layer = area.object().layer();
  if (r.seq == 0) r.seq = area.CreationSequence();
  impl_->Unlist(r);
  impl_->Place(r, Tree::None, false);
  r.area = nullptr;
  impl_->released.push_back(r.id);
}

void Physics::Register(Body2D& body) {
  if (body.bodyId_ != 0) return;
  b2BodyDef def;
  def.type = ToB2(body.type_);
  def.allowSleep = false;
  def.enabled = false;  // switched on by the first fixed step that finds it running
  b2Body* b = impl_->world.CreateBody(&def);
  const std::uint64_t id = ++impl_->nextId;
  BodyRecord& r = impl_->bodies[id];
  r.body = &body;
  r.b2 = b;
  body.bodyId_ = id;
  body.physics_ = weak_from_this();
}

void Physics::Unregister(Body2D& body) {
  auto it = impl_->bodies.find(body.bodyId_);
  if (it == impl_->bodies.end()) return;
  impl_->world.DestroyBody(it->second.b2);
  impl_->bodies.erase(it);
}

// --- Bodies ---------------------------------------------------------------------------------------

void Physics::FixedStep(float dt) {
  if (!(dt > 0)) return;
  std::vector<BodyRecord*> running;
  for (auto& [id, r] : impl_->bodies) {
    Body2D& body = *r.body;
    b2Body& b = *r.b2;
    const bool run = body.simulated_ && body.isActiveAndEnabled();
    if (b.IsEnabled() != run) b.SetEnabled(run);
    if (!run) continue;
    const float s = body.unitsPerMetre_;
    const b2BodyType type = ToB2(body.type_);
    if (b.GetType() != type) b.SetType(type);
    if (type == b2_dynamicBody && b.GetMass() != body.mass_) {
      b2MassData md;
      md.mass = body.mass_;
      md.center.SetZero();
      md.I = 0;  // no torques: the angular velocity is set directly
      b.SetMassData(&md);
    }
    b.SetGravityScale(body.gravityScale_);
    b.SetLinearDamping(body.linearDrag_);
    // Moved by someone else since our last write (a teleport, a reset): start from there.
    Transform& tr = body.transform();
    if (tr.Version() != r.writtenVersion) {
      const Vec3 p = tr.position();
      b.SetTransform(b2Vec2(p.x / s, p.y / s), tr.worldRotationZ() * kDegToRad);
    }
    b.SetLinearVelocity(ToB2(body.velocity_ / s));
    b.SetAngularVelocity(body.angularVelocity_ * kDegToRad);
    if (type == b2_dynamicBody && (body.pendingForce_.x != 0 || body.pendingForce_.y != 0))
      b.ApplyForceToCenter(ToB2(body.pendingForce_ / s), true);
    body.pendingForce_ = {};
    r.position0 = b.GetPosition();
    r.angle0 = b.GetAngle();
    r.velocity0 = b.GetLinearVelocity();
    r.angularVelocity0 = b.GetAngularVelocity();
    running.push_back(&r);
  }
  if (running.empty()) return;
  impl_->world.Step(dt, 8, 3);
  for (BodyRecord* r : running) {
    Body2D& body = *r->body;
    const b2Body& b = *r->b2;
    const float s = body.unitsPerMetre_;
    // Values the step left alone are kept exactly (no degree/radian round trips).
    if (!Same(b.GetLinearVelocity(), r->velocity0)) body.velocity_ = FromB2(b.GetLinearVelocity()) * s;
    if (b.GetAngularVelocity() != r->angularVelocity0) body.angularVelocity_ = b.GetAngularVelocity() * kRadToDeg;
    Transform& tr = body.transform();
    if (!Same(b.GetPosition(), r->position0)) {
      const float z = tr.position().z;
      tr.SetPosition({b.GetPosition().x * s, b.GetPosition().y * s, z});
    }
    if (b.GetAngle() != r->angle0) tr.SetWorldRotationZ(tr.worldRotationZ() + (b.GetAngle() - r->angle0) * kRadToDeg);
    r->writtenVersion = tr.Version();
  }
}

// --- The trigger pass -----------------------------------------------------------------------------

void Physics::TriggerPass() {
  Impl& im = *impl_;
  if (im.inPass) {
    Log::Warning("trigger pass requested inside a contact callback; ignored");
    return;
  }
  im.inPass = true;
  struct PassGuard {
    Impl& im;
    ~PassGuard() {
      // Last: records of released areas go once no pair refers to them.
      const std::size_t before = im.released.size();
      std::erase_if(im.released, [&](std::uint64_t id) { return !im.Referenced(id); });
      if (im.released.size() != before)
        std::erase_if(im.areas, [&](const std::unique_ptr<AreaRecord>& r) {
          return !r->area && std::find(im.released.begin(), im.released.end(), r->id) == im.released.end();
        });
      im.inPass = false;
    }
  } guard{im};

  // 1. Who takes part, with transforms synced. Only awake areas are looked at; those found unable
  // to take part (marked, or switched off without an enable step of theirs to follow, such as an
  // area added disabled) go to rest until their enable step wakes them.
  std::vector<AreaRecord*>& live = im.live;
  std::vector<AreaRecord*>& resting = im.resting;
  live.clear();
  resting.clear();
  for (AreaRecord* r : im.awake) {
    r->live = false;
    if (!r->area->isActiveAndEnabled()) {
      resting.push_back(r);
      continue;
    }
    im.Sync(*r);
    if (!r->area->HasStarted() || !r->hasShape) continue;
    r->live = true;
    r->layer = r->area->object().layer();
    live.push_back(r);
  }
  for (AreaRecord* r : resting) im.Sleep(*r);

  // 2. Overlapping pairs. Moving areas look in both trees; static ones are only found, so two
  // static areas never pair. Moving pairs are taken once, from their lower id.
  std::vector<PairKey> now;
  for (AreaRecord* r : live) {
    if (r->tree == Tree::Static) continue;
    auto consider = [&](AreaRecord* o) {
      if (o == r || !o->live) return;
      if (o->tree != Tree::Static && o->id < r->id) return;
      if (o->object == r->object) return;
      if (!layers_.Collides(r->layer, o->layer)) return;
      if (Apart(r->aabb, o->aabb) || !Overlaps(r->shape(), o->shape())) return;
      now.push_back(r->id < o->id ? PairKey{r->id, o->id} : PairKey{o->id, r->id});
    };
    im.ForEachCandidate(r->aabb, consider);
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  // 3. Compare with the last pass: everything that stopped is an end, everything new a begin.
  std::vector<PairKey> ended, began;
  std::set_difference(im.touching.begin(), im.touching.end(), now.begin(), now.end(), std::back_inserter(ended));
  std::set_difference(now.begin(), now.end(), im.touching.begin(), im.touching.end(), std::back_inserter(began));
  im.touching = std::move(now);

  // 4. Snapshot both sides before any callback can change the world, ordered by creation.
  auto sides = [&](const std::vector<PairKey>& pairs) {
    std::vector<std::pair<Side, Side>> out;
    out.reserve(pairs.size());
    for (const PairKey& p : pairs) {
      Side x = im.SideOf(*im.Find(p.a));
      Side y = im.SideOf(*im.Find(p.b));
      if (y.seq < x.seq) std::swap(x, y);
      out.emplace_back(std::move(x), std::move(y));
    }
    std::sort(out.begin(), out.end(), [](const auto& l, const auto& r) {
      return l.first.seq != r.first.seq ? l.first.seq < r.first.seq : l.second.seq < r.second.seq;
    });
    return out;
  };
  const auto ends = sides(ended);
  const auto begins = sides(began);

  auto deliver = [&](const Side& self, const Side& other, bool begin) {
    Object* obj = self.object.get();
    if (!obj) return;
    std::vector<Ref<Component>> components;
    components.reserve(obj->components().size());
    for (auto& c : obj->components()) components.emplace_back(c.get());
    const Contact contact{self.area, other.area, other.object, other.tag, other.layer};
    for (auto& ref : components) {
      // The other side was destroyed by an earlier callback of this dispatch: nothing more about it.
      if (!other.goneBefore && other.area.get() == nullptr) return;
      Component* c = ref.get();
      if (!c || !c->HasStarted() || !c->isActiveAndEnabled()) continue;
      auto call = [&] {
        if (begin)
          c->OnContactBegin(contact);
        else
          c->OnContactEnd(contact);
      };
      if (engine_.config().rethrowExceptions) {
        call();
        continue;
      }
      try {
        call();
      } catch (const std::exception& ex) {
        engine_.ReportException(c, ex.what());
      } catch (...) {
        engine_.ReportException(c, "unknown exception");
      }
    }
  };
  // 5. All ends, then all begins; side A's components, then side B's.
  for (const auto& [a, b] : ends) {
    deliver(a, b, false);
    deliver(b, a, false);
  }
  for (const auto& [a, b] : begins) {
    deliver(a, b, true);
    deliver(b, a, true);
  }
}

// --- Queries --------------------------------------------------------------------------------------

std::vector<Ref<TriggerArea>> Physics::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  std::vector<Ref<TriggerArea>> out;
  if (!(radius >= 0) || !std::isfinite(radius) || !Finite(centre)) return out;
  Impl& im = *impl_;
  im.SyncQueryable();
  b2CircleShape probe;
  probe.m_p = ToB2(centre);
  probe.m_radius = radius;
  b2AABB box;
  probe.ComputeAABB(&box, Identity(), 0);
  std::vector<AreaRecord*> candidates, early;
  im.ForEachCandidate(box, [&](AreaRecord* r) {
    candidates.push_back(r);
    if (Impl::WokenEarly(*r)) early.push_back(r);
  });
  im.WakeAll(early);
  std::vector<const AreaRecord*> hits;
  for (AreaRecord* r : candidates)
    if (Impl::Queryable(*r) && Impl::InMask(*r, mask) && Overlaps(probe, r->shape())) hits.push_back(r);
  std::sort(hits.begin(), hits.end(), [](const AreaRecord* a, const AreaRecord* b) { return a->seq < b->seq; });
  out.reserve(hits.size());
  for (const AreaRecord* r : hits) out.push_back(r->ref);
  return out;
}

bool Physics::OverlapCircle(Vec2 centre, float radius, LayerMask mask) {
  return !OverlapCircleAll(centre, radius, mask).empty();
}

std::optional<RayHit> Physics::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  const float length = direction.Length();
  if (!(length > 0) || !std::isfinite(length) || !Finite(origin) || !(distance > 0)) return std::nullopt;
  if (!(distance <= kMaxRayDistance)) distance = kMaxRayDistance;
  const Vec2 dir = direction / length;
  Impl& im = *impl_;
  im.SyncQueryable();

  struct Search {
    float fraction = 2;
    const AreaRecord* area = nullptr;
    b2Vec2 normal{};
  };
  struct Callback {
    const b2DynamicTree* tree;
    LayerMask mask;
    Search* best;
    std::vector<AreaRecord*>* early;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      auto* r = static_cast<AreaRecord*>(tree->GetUserData(proxy));
      if (Impl::WokenEarly(*r)) {
        early->push_back(r);  // its shape may be stale: woken, synced, and the ray cast again
        return input.maxFraction;
      }
      if (!Impl::Queryable(*r) || !Impl::InMask(*r, mask)) return input.maxFraction;
      b2RayCastOutput out;
      if (!r->shape().RayCast(&out, input, Identity(), 0)) return input.maxFraction;
      // Equal distances go to the earlier area, so the answer never depends on tree layout.
      if (out.fraction < best->fraction || (out.fraction == best->fraction && r->seq < best->area->seq)) {
        best->fraction = out.fraction;
        best->area = r;
        best->normal = out.normal;
      }
      return out.fraction > 0 ? out.fraction : input.maxFraction;
    }
  };
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + dir * distance);
  Search best;
  std::vector<AreaRecord*> early;
  // A second round only when the first found areas to wake; after it none are left asleep there.
  for (int round = 0; round < 2; ++round) {
    best = Search{};
    early.clear();
    for (const b2DynamicTree* tree : {&im.movingTree, &im.staticTree}) {
      input.maxFraction = best.area ? best.fraction : 1.0f;
      Callback cb{tree, mask, &best, &early};
      tree->RayCast(&cb, input);
    }
    if (early.empty()) break;
    im.WakeAll(early);
  }
  if (!best.area) return std::nullopt;
  RayHit hit;
  hit.distance = best.fraction * distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromB2(best.normal);
  hit.area = best.area->ref;
  return hit;
}

}  // namespace plat
