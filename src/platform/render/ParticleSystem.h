#pragma once
// A minimal particle emitter. While playing it emits particles at a rate over time and in timed
// bursts from a point, a circle or a cone, moves them with their start speed and a share of the
// world's gravity, fades and resizes them over their life, and draws them as sprite quads sorted
// with the sprites by (layer rank, order). Systems advance in the animation phase on game time,
// after the animators, in creation order (started, enabled systems on active objects only).
//
// Emission randomness comes from the system's own PCG32, seeded from the engine seed and the
// system's creation sequence, so particles never shift the game's draws and a run replays.
//
// Motion is integrated exactly for constant gravity and particles emitted inside a step are aged by
// the rest of that step, so one long step (Simulate) and many short ones give the same particles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/HermiteCurve.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace plat {

// A value drawn uniformly between min and max (both included); equal ends give a constant.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr bool operator==(const FloatRange&) const = default;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
// Times at or past the duration never fire (a non-looping system fires one at exactly its end).
struct ParticleBurst {
  float time = 0;
  int count = 0;
  int cycles = 1;
  float interval = 0.01f;
};

// Point: from the origin in every direction. Circle: from inside the radius, outwards. Cone: from
// a base `radius` wide either side of the origin along local x, within `coneAngle` degrees of local +y.
enum class ParticleShape { Point, Circle, Cone };
// Local: particles move with the emitter's object. World: they stay where they were emitted.
enum class SimulationSpace { Local, World };

struct ColorKey {
  float time = 0;  // 0 (birth) .. 1 (death)
  Color color;
};

// One live particle. Position and velocity are in the simulation space; rotation in radians.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float rotation = 0;
  float startSize = 1;
  Color startColor;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  // --- Settings: read whenever they are needed, so they may change at any time ------------------
  float duration = 5;  // seconds of one cycle (at least 0.001)
  bool looping = true;
  bool playOnAwake = true;  // plays at its start step, and when re-enabled while stopped
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};  // radians
  Color startColor;
  float gravityModifier = 0;  // times the physics gravity ((0, -9.81) without physics)
  float rateOverTime = 10;    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float coneAngle = 25;                     // degrees either side of the axis
  std::vector<ColorKey> colorOverLifetime;  // by time, linear between keys; empty: white
  HermiteCurve sizeOverLifetime;            // a factor over normalised age; empty: 1
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;  // emissions beyond it are dropped

  // None draws plat::Sprites::Get("circle") (the white square when that is missing).
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  const std::string& sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string_view name);  // unknown names draw as Default, with a warning
  int sortingLayerRank() const { return layerRank_; }
  std::int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

  // --- Playback -----------------------------------------------------------------------------------
  // Stopped: starts a new cycle at 0 (live particles stay). Paused: continues. Playing: nothing.
  void Play();
  // Ends emission at once and rewinds; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // Holds a playing system still: no emission, no ageing, no motion. Otherwise nothing.
  void Pause();
  // Advances by `seconds` of simulated time as if that much time had passed, also while paused,
  // and keeps the playback state (a paused system stays paused).
  void Simulate(float seconds);
  void Clear() { particles_.clear(); }

  // Playing until stopped; a non-looping system stops by itself once its cycle is over and its
  // last particle has died. False while paused.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Still sending out particles in this cycle.
  bool isEmitting() const { return state_ != State::Stopped && !cycleDone_; }
  float Duration() const;
  float time() const { return static_cast<float>(time_); }  // seconds into the current cycle

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // The look of a particle now: start values times the over-lifetime settings.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // The animation phase's advance of this system (what the facility calls once per frame).
  void Advance(float dt);

  void OnConstructed() override;  // a subclass that overrides it must call this one
  void OnEnable() override;
  void OnStart() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Emission {
    double offset;  // seconds into the step
    int count;
  };

  void Run(double dt);
  void AgeParticles(double dt, Vec2 gravity);
  void CollectBursts(double from, double to, bool includeFrom, bool includeTo, double offset);
  void CollectRate(double length, double offset);
  void Emit(double age, Vec2 gravity);
  float Draw01();
  float DrawIn(FloatRange r);
  Vec2 GravityInSpace() const;
  std::string Describe() const;

  SpritePtr sprite_;
  std::string sortingLayer_ = "Default";
  int layerRank_ = SortingLayers::kDefaultRank;
  std::int32_t sortingOrder_ = 0;

  State state_ = State::Stopped;
  double time_ = 0;          // seconds into the current cycle
  bool freshCycle_ = false;  // the next window includes the cycle's time 0
  bool cycleDone_ = false;   // a non-looping cycle has run to its end
  double rateCarry_ = 0;     // fraction of a particle owed by the rate
  bool controlled_ = false;  // played, stopped, paused or simulated by code: no automatic play
  bool seeded_ = false;
  Pcg32 rng_;
  std::vector<Particle> particles_;
  std::vector<Emission> emissions_;  // scratch of one step
};

}  // namespace plat
