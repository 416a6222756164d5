/*
 * Runs particle emitters and turns their live particles into draw items. A facility per engine,
 * kept alive by an animation-phase hook, advances the awake systems each frame and registers
 * itself once as a draw source of the renderer. A step first ages the particles that already
 * exist, then collects the bursts and rate emissions due inside it, sorts them by their offset in
 * the step and emits each one already aged by the remainder. Cycle time, the fresh-cycle flag and
 * the fraction owed by the rate carry over between steps, so windows join without gaps or repeats.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace plat {
namespace {

// Must stay above zero: the looping branch of Run uses up the step one cycle at a time, and a
// cycle of length 0 would never use up any of it.
constexpr float kMinDuration = 0.001f;
constexpr Vec2 kDefaultGravity{0, -9.81f};
// After the animators, so a clip that moves an emitter moves this frame's particles with it.
constexpr int kParticleHookOrder = Renderer::kAnimationHookOrder + 1;

// The particle systems of one engine: advanced in its animation phase and drawn as a source of the
// engine's renderer once there is one. Created with the first system; the phase hook owns it.
class ParticleFacility {
 public:
  explicit ParticleFacility(Engine& engine) : engine_(engine) {}

  // Only awake systems are walked: those of sleeping rooms cost nothing.
  void Track(ParticleSystem& system) { engine_.ListWhileAwake(system, Engine::AwakeKind::ParticleSystem); }

  // The weak self is only passed on to ConnectRenderer, which is retried here each frame until a
  // renderer exists.
  void AdvanceAll(const std::weak_ptr<ParticleFacility>& self) {
    ConnectRenderer(self);
    const float dt = engine_.time().deltaTime;
    // A copy: systems made during the pass wait for the next frame.
    for (Component* c : engine_.Awake(Engine::AwakeKind::ParticleSystem)) {
      // The cast relies on this awake list holding nothing but the ParticleSystem objects that
      // Track puts in it.
      auto* s = static_cast<ParticleSystem*>(c);
      if (!s->HasStarted() || !s->isActiveAndEnabled()) continue;
      s->Advance(dt);
    }
  }

  // The renderer may be installed after the first system was made (tests, tools).
  void ConnectRenderer(const std::weak_ptr<ParticleFacility>& self) {
    // A second registration would draw each particle twice.
    if (connected_) return;
    Renderer* renderer = Renderer::Of(engine_);
    if (!renderer) return;
    connected_ = true;
    // The renderer stores this callback, so it captures a weak pointer: the facility's life stays
    // tied to the hook, and a call after its end adds nothing.
    renderer->AddDrawSource([self](const Camera& camera, std::vector<DrawItem>& out) {
      if (auto facility = self.lock()) facility->Draw(camera, out);
    });
  }

  // Called by the renderer once per camera. It does not ask HasStarted as AdvanceAll does, so
  // particles made by Simulate before the start are drawn too.
  void Draw(const Camera& camera, std::vector<DrawItem>& out) {
    SpritePtr fallback;
    for (Component* c : engine_.Awake(Engine::AwakeKind::ParticleSystem)) {
      auto* s = static_cast<ParticleSystem*>(c);
      if (!s->isActiveAndEnabled() || s->particles().empty()) continue;
      Object& o = s->object();
      if (!camera.Sees(o.layer())) continue;
      SpritePtr sprite = s->sprite();
      if (!sprite) {
        // Looked up on first need, then shared by the later systems without a sprite in this call.
        if (!fallback) fallback = Sprites::Get("circle");
        if (!fallback) fallback = Sprites::White();
        sprite = fallback;
      }
      const PixelRect rect = sprite->rect();
      // Size is the height and the width follows the sprite: a 64 by 32 rect gives 2, so a
      // particle of size 1 is 2 wide and 1 high. A rect without height counts as square.
      const float aspect = rect.height > 0 ? static_cast<float>(rect.width) / static_cast<float>(rect.height) : 1.0f;
      float u0, v0, u1, v1;
      sprite->UvRect(u0, v0, u1, v1);
      const bool local = s->simulationSpace == SimulationSpace::Local;
      // Local particles go through the object's present transform at draw time, which is what
      // makes them follow it.
      const Affine2 space = local ? o.transform().LocalToWorld() : Affine2{};
      const Ref<Object> objectRef(&o);
      // Oldest first, so newer particles draw on top.
      for (const Particle& p : s->particles()) {
        const float size = s->SizeOf(p);
        DrawItem item;
        item.object = objectRef;
        item.layerRank = s->sortingLayerRank();
        item.order = s->sortingOrder();
        // All particles of a system share one sort key, so the renderer falls back on submission
        // order and the order of the particle list decides the overlap.
        item.sequence = s->CreationSequence();
        item.texture = sprite->texture();
        item.u0 = u0, item.v0 = v0, item.u1 = u1, item.v1 = v1;
        item.transform =
            space * Affine2::TRS(p.position, p.rotation * 180.0f / std::numbers::pi_v<float>, {size * aspect, size});
        item.color = s->ColorOf(p);
        item.sprite = sprite;
        out.push_back(std::move(item));
      }
    }
  }

 private:
  Engine& engine_;
  bool connected_ = false;
};

std::vector<std::pair<std::uint64_t, std::weak_ptr<ParticleFacility>>>& Installed() {
  static std::vector<std::pair<std::uint64_t, std::weak_ptr<ParticleFacility>>> installed;
  return installed;
}

// Finds the engine's facility by engine id or makes one. The list holds weak pointers, and expired
// entries are dropped only when a new facility is made.
ParticleFacility& FacilityFor(Engine& engine) {
  auto& installed = Installed();
  for (auto& [id, weak] : installed)
    if (id == engine.Id())
      if (auto f = weak.lock()) return *f;
  std::erase_if(installed, [](const auto& e) { return e.second.expired(); });
  auto facility = std::make_shared<ParticleFacility>(engine);
  installed.emplace_back(engine.Id(), facility);
  std::weak_ptr<ParticleFacility> weak = facility;
  // The hook owns the facility, so it goes with the engine.
  engine.AddPhaseHook(Engine::Phase::Animation, kParticleHookOrder, [facility, weak] { facility->AdvanceAll(weak); });
  facility->ConnectRenderer(weak);
  return *facility;
}

Color Evaluate(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const ColorKey& a = keys[i - 1];
    const ColorKey& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys.back().color;
}

// Exact for constant acceleration, so the result does not depend on how time is cut into steps.
void Integrate(Particle& p, float dt, Vec2 gravity) {
  // Position goes first because it needs the velocity from before the step. With velocity 2,
  // gravity -10 and dt 0.5 the move is 1 - 1.25 = -0.25 and the velocity becomes -3; two steps of
  // 0.25 end at the same values.
  p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
  p.velocity += gravity * dt;
}

}  // namespace

// --- Settings ----------------------------------------------------------------------------------

std::string ParticleSystem::Describe() const {
  Object* o = objectRef().PeekUntilReleased();
  return "the particle system of \"" + (o ? o->name() : std::string()) + "\"";
}

void ParticleSystem::SetSortingLayer(std::string_view name) {
  sortingLayer_ = std::string(name);
  // The rank is resolved once here, so drawing reads a number and needs no lookup by name.
  layerRank_ = SortingLayers::Resolve(name, Describe());
}

float ParticleSystem::Duration() const { return std::max(duration, kMinDuration); }

Color ParticleSystem::ColorOf(const Particle& p) const {
  // Normalised age: 1 second into a life of 4 is 0.25. A lifetime of 0 or less counts as the end
  // of life, which avoids the division.
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.startColor * Evaluate(colorOverLifetime, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (sizeOverLifetime.empty()) return p.startSize;
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.startSize * sizeOverLifetime.Evaluate(t);
}

// --- Playback ----------------------------------------------------------------------------------

void ParticleSystem::Play() {
  // Resuming from a pause keeps the cycle time and the owed fraction. A one-shot system whose
  // cycle is over but whose particles still live is Playing, so a call then does not restart it.
  controlled_ = true;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  time_ = 0;
  freshCycle_ = true;
  cycleDone_ = false;
  rateCarry_ = 0;
}

// Particles that are left keep moving, because Advance goes on running a stopped system until its
// list is empty.
void ParticleSystem::Stop(bool clear) {
  controlled_ = true;
  state_ = State::Stopped;
  time_ = 0;
  freshCycle_ = false;
  cycleDone_ = false;
  rateCarry_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
  controlled_ = true;
  // Pausing a stopped system changes no state, but the flag set above still keeps OnStart from
  // playing it.
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Simulate(float seconds) {
  controlled_ = true;
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  const bool paused = state_ == State::Paused;
  if (paused) state_ = State::Playing;
  Run(seconds);
  if (paused) state_ = State::Paused;
}

void ParticleSystem::Advance(float dt) {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;
  if (!(dt > 0) || !std::isfinite(dt)) return;
  Run(dt);
}

void ParticleSystem::OnConstructed() { FacilityFor(Engine::Current()).Track(*this); }

void ParticleSystem::OnEnable() {
  // Re-activation replays an effect that had run out (the first activation waits for the start).
  if (HasStarted() && playOnAwake && state_ == State::Stopped) Play();
}

void ParticleSystem::OnStart() {
  // Any playback call made before the start step wins over playOnAwake; a Stop made then keeps the
  // system silent.
  if (playOnAwake && !controlled_) Play();
}

// --- Simulation --------------------------------------------------------------------------------

void ParticleSystem::Run(double dt) {
  const Vec2 gravity = GravityInSpace();
  // Must come before the emission below: new particles get their share of this step in Emit and
  // would otherwise be aged twice.
  AgeParticles(dt, gravity);

  emissions_.clear();
  if (state_ != State::Stopped && !cycleDone_) {
    const double d = Duration();
    // t is the place in the cycle, rest the unused part of the step, offset where the current
    // window starts inside the step. Looping with duration 2 from time 1.5, a step of 1 gives the
    // window 1.5 to 2 at offset 0, then 0 to 0.5 at offset 0.5.
    double t = time_, rest = dt, offset = 0;
    // The fresh-cycle test gives one more pass when a step ends exactly on a cycle's end, so
    // bursts at time 0 of the next cycle fire in this step.
    while (rest > 0 || freshCycle_) {
      // The duration may have been shortened below t; nothing is left then and the cycle ends at
      // once.
      const double left = std::max(0.0, d - t);
      if (!looping) {
        // A one-shot cycle needs a single window, cut at its end; the rest of the step emits
        // nothing.
        const double seg = std::min(rest, left);
        CollectBursts(t, t + seg, freshCycle_, true, offset);
        CollectRate(seg, offset);
        freshCycle_ = false;
        t += seg;
        if (t >= d) {
          t = d;
          cycleDone_ = true;
        }
        break;
      }
      if (rest < left) {
        CollectBursts(t, t + rest, freshCycle_, true, offset);
        CollectRate(rest, offset);
        t += rest;
        rest = 0;
        freshCycle_ = false;
      } else {
        // The cycle ends inside this step; the next one starts at its time 0.
        CollectBursts(t, d, freshCycle_, false, offset);
        CollectRate(left, offset);
        offset += left;
        rest -= left;
        t = 0;
        freshCycle_ = true;
      }
    }
    time_ = t;
    // Bursts and rate emissions are collected separately, so this restores time order. The order
    // decides which random draws a particle gets, which emissions maxParticles drops and what is
    // drawn on top.
    std::stable_sort(emissions_.begin(), emissions_.end(),
                     [](const Emission& a, const Emission& b) { return a.offset < b.offset; });
    // An emission 0.25 into a step of 1 starts 0.75 old; the clamp catches offsets that rounding
    // pushes past the step.
    for (const Emission& e : emissions_)
      for (int k = 0; k < e.count; ++k) Emit(std::max(0.0, dt - e.offset), gravity);
  }
  if (state_ == State::Playing && cycleDone_ && particles_.empty()) Stop();
}

void ParticleSystem::AgeParticles(double dt, Vec2 gravity) {
  const auto step = static_cast<float>(dt);
  // Removal keeps the survivors in order, so the list stays oldest first.
  std::erase_if(particles_, [&](Particle& p) {
    p.age += step;
    if (p.age >= p.lifetime) return true;
    Integrate(p, step, gravity);
    return false;
  });
}

// Windows normally leave out their start and include their end, so a burst at 0.5 fires in the
// window 0 to 0.5 and not again in 0.5 to 1. A fresh cycle includes its start, and a looping cycle
// leaves out its end.
void ParticleSystem::CollectBursts(double from, double to, bool includeFrom, bool includeTo, double offset) {
  const double d = Duration();
  for (const ParticleBurst& b : bursts) {
    if (b.count <= 0) continue;
    const int cycles = std::max(1, b.cycles);
    for (int k = 0; k < cycles; ++k) {
      const double at = static_cast<double>(b.time) + static_cast<double>(k) * b.interval;
      // With time 1, 3 cycles and interval 0.5 the shots fall at 1, 1.5 and 2. For a duration of 2
      // the last one fires only when not looping.
      if (at < 0 || at > d || (looping && at >= d)) continue;
      const bool afterFrom = includeFrom ? at >= from : at > from;
      const bool beforeTo = includeTo ? at <= to : at < to;
      if (afterFrom && beforeTo) emissions_.push_back({offset + (at - from), b.count});
    }
  }
}

void ParticleSystem::CollectRate(double length, double offset) {
  if (!(length > 0) || !(rateOverTime > 0)) return;
  const double rate = rateOverTime;
  // With 0.5 owed, rate 10 and length 0.25 the total is 3: particles fall at 0.05, 0.15 and 0.25
  // and nothing stays owed.
  const double total = rateCarry_ + rate * length;
  const double whole = std::floor(total);
  // The i-th particle is due when the owed amount reaches i.
  for (double i = 1; i <= whole; i += 1) emissions_.push_back({offset + (i - rateCarry_) / rate, 1});
  rateCarry_ = total - whole;
}

float ParticleSystem::Draw01() {
  if (!seeded_) {
    // Seeded on first use: the creation sequence is only known once the component is attached.
    const std::uint64_t seed = Engine::HasCurrent() ? Engine::Current().config().seed : 0;
    // The creation sequence selects the stream, so systems that share the engine seed do not share
    // their numbers.
    rng_.Seed(seed, Pcg32::kDefaultStream ^ CreationSequence());
    seeded_ = true;
  }
  return UnitInclusiveFromBits(rng_.Next());
}

// Spends a draw even when both ends are equal, so turning a range into a constant does not shift
// the draws after it.
float ParticleSystem::DrawIn(FloatRange r) { return r.min + Draw01() * (r.max - r.min); }

Vec2 ParticleSystem::GravityInSpace() const {
  if (gravityModifier == 0) return {};
  Vec2 g = kDefaultGravity;
  if (Engine::HasCurrent())
    if (Physics* physics = Physics::Of(Engine::Current())) g = physics->gravity();
  g = g * gravityModifier;
  // Gravity is given in world axes. For an object turned 90 degrees counterclockwise, world down
  // (0, -1) becomes local (-1, 0), which the draw transform turns back into down.
  if (simulationSpace == SimulationSpace::Local) g = object().transform().LocalToWorld().Inverse().ApplyVector(g);
  return g;
}

void ParticleSystem::Emit(double age, Vec2 gravity) {
  // At the cap an emission returns before any draw, so dropped particles do not advance the
  // generator.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // A fixed number of draws per particle for each shape, in this order.
  Particle p;
  p.lifetime = DrawIn(startLifetime);
  const float speed = DrawIn(startSpeed);
  p.startSize = DrawIn(startSize);
  p.rotation = DrawIn(startRotation);
  p.startColor = startColor;
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  Vec2 position, direction;
  switch (shape) {
    case ParticleShape::Point: {
      const float theta = Draw01() * kTau;
      direction = {std::cos(theta), std::sin(theta)};
      break;
    }
    case ParticleShape::Circle: {
      // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
      // radius, and that inner circle holds a quarter of the area.
      const float r = radius * std::sqrt(Draw01());
      const float theta = Draw01() * kTau;
      direction = {std::cos(theta), std::sin(theta)};
      position = direction * r;
      break;
    }
    case ParticleShape::Cone: {
      position = {(2 * Draw01() - 1) * radius, 0};
      // A draw of 0.75 with a cone of 25 gives 12.5 degrees. Angle 0 points along +y and positive
      // angles lean towards -x.
      const float a = (2 * Draw01() - 1) * coneAngle * std::numbers::pi_v<float> / 180.0f;
      direction = {-std::sin(a), std::cos(a)};
      break;
    }
  }
  if (simulationSpace == SimulationSpace::World) {
    const Affine2 m = object().transform().LocalToWorld();
    position = m.Apply(position);
    direction = m.ApplyVector(direction);
    // Normalising keeps the object's scale out of the speed; a transform that flattens the
    // direction to zero falls back to straight up.
    const float len = direction.Length();
    direction = len > 0 ? direction / len : Vec2{0, 1};
  }
  p.position = position;
  p.velocity = direction * speed;
  const auto a = static_cast<float>(age);
  if (a >= p.lifetime) return;  // born and gone inside one step; its draws are still spent
  p.age = a;
  Integrate(p, a, gravity);
  particles_.push_back(p);
}

}  // namespace plat
