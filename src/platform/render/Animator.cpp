/*
 * Turns authored clips, transitions and handlers into per-frame playback. Adding one of these
 * clears loaded_, and the next Advance calls Load, which resolves paths, colour components and
 * handlers once into bound_ and liveTransitions_. Advance then keeps a fixed order: default clip,
 * at most one transition, time, pose, events. Events are gathered before they fire, because
 * handlers may call back into the animator; generation_ shows that one of them restarted playback.
 * AdvanceAll drives this over g_animators, which OnConstructed fills.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/render/HasColor.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"

namespace plat {
namespace {

PerEngine<std::vector<Ref<Animator>>> g_animators;  // creation order

// A loop shorter than a frame would otherwise fire its events without bound after a hitch.
constexpr int kMaxWrapsPerFrame = 64;

// The path is eaten one name at a time: "arm/hand" asks the root for "arm", then that child for
// "hand". An empty path gives the root itself, and a missing child ends the walk with null.
Object* FindPath(Object& root, std::string_view path) {
  Object* o = &root;
  while (o && !path.empty()) {
    const std::size_t slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

bool IsColor(AnimatedProperty p) {
  return p == AnimatedProperty::ColorR || p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
         p == AnimatedProperty::ColorA;
}

}  // namespace

void Animator::OnConstructed() { g_animators->emplace_back(this); }

std::string Animator::Describe() const {
  Object* o = objectRef().PeekUntilReleased();
  return "Animator on \"" + (o ? o->name() : std::string()) + "\"";
}

// --- Authoring ---------------------------------------------------------------------------------

void Animator::AddClip(ClipPtr clip) {
  if (!clip) return;
  auto same = std::find_if(clips_.begin(), clips_.end(), [&](const ClipPtr& c) { return c->name() == clip->name(); });
  if (same != clips_.end())
    *same = std::move(clip);
  else
    clips_.push_back(std::move(clip));
  if (defaultClip_.empty()) defaultClip_ = clips_.front()->name();
  loaded_ = false;
}

// No rebinding is needed: Advance reads this name just while no clip is current, so a change after
// playback has begun has no effect.
void Animator::SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
  loaded_ = false;
}

void Animator::AddEventHandler(Component& owner, std::string name, std::function<void()> handler) {
  Object* mine = objectRef().PeekUntilReleased();
  if (!mine || &owner.object() != mine) {
    Log::Error(Describe() + ": the handler for event \"" + name + "\" must come from a component of the same object");
    return;
  }
  handlers_[std::move(name)] = Handler{Ref<Component>(&owner), std::move(handler)};
  loaded_ = false;
}

// --- Control -----------------------------------------------------------------------------------

bool Animator::HasClip(std::string_view name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const ClipPtr& c) { return c->name() == name; });
}

void Animator::Play(std::string_view clip) {
  if (!HasClip(clip)) {
    Log::Warning(Describe() + " has no clip \"" + std::string(clip) + "\"");
    return;
  }
  Start(std::string(clip));
}

// fresh_ lets an event at time 0 fire in the next Advance, and generation_ changes even when the
// same clip restarts, so an event loop in progress notices.
void Animator::Start(const std::string& clip) {
  current_ = clip;
  time_ = 0;
  fresh_ = true;
  ++generation_;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (IsTriggerSet(trigger)) return;
  if (std::none_of(transitions_.begin(), transitions_.end(), [&](const Transition& t) { return t.trigger == trigger; }))
    Log::Warning(Describe() + " has no transition for trigger \"" + std::string(trigger) + "\"");
  // Stored even after the warning, so a transition added later can still use it.
  triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::SetSpeed(float s) { speed_ = (s > 0 && std::isfinite(s)) ? s : 0.0f; }

bool Animator::IsPlaying(std::string_view clip) const {
  if (current_.empty() || current_ != clip) return false;
  // Advance stops a non-looping clip exactly at its length, so the strict comparison turns false
  // on the frame that reaches the end.
  for (const ClipPtr& c : clips_)
    if (c->name() == clip) return c->looping() || time_ < c->length();
  return false;
}

// --- Loading -----------------------------------------------------------------------------------

void Animator::Load() {
  loaded_ = true;
  bound_.clear();
  liveTransitions_.clear();
  Object* self = objectRef().PeekUntilReleased();
  if (!self) return;
  for (const ClipPtr& clip : clips_) {
    BoundClip b;
    b.clip = clip;
    for (const AnimationTrack& track : clip->tracks()) {
      // Resolved once here: a child added later is not picked up until the next Load.
      Object* target = FindPath(*self, track.path);
      if (!target) {
        Log::Warning(Describe() + ": clip \"" + clip->name() + "\" animates \"" + track.path +
                     "\", which is not a child of the object");
        continue;
      }
      BoundTrack t;
      t.property = track.property;
      // Points into the clip, which b.clip keeps alive; adding tracks to a clip already bound
      // could move its curves and leave this dangling.
      t.curve = &track.curve;
      t.target = target->ref();
      if (IsColor(track.property)) {
        for (const auto& c : target->components())
          if (auto* hc = dynamic_cast<HasColor*>(c.get()); hc && !c->IsPendingDestroy()) {
            // Both are kept: the Ref tells ApplyPose whether the component still exists, and the
            // raw pointer makes the colour calls.
            t.colorOwner = Ref<Component>(c.get());
            t.color = hc;
            break;
          }
        if (!t.color) {
          Log::Warning(Describe() + ": clip \"" + clip->name() + "\" animates the colour of \"" + target->name() +
                       "\", which has no sprite or graphic");
          continue;
        }
      }
      b.tracks.push_back(t);
    }
    for (const AnimationEvent& e : clip->events()) {
      if (handlers_.count(e.name)) {
        b.events.push_back(&e);
      } else {
        Log::Error(Describe() + ": clip \"" + clip->name() + "\" has event \"" + e.name + "\" with no handler");
      }
    }
    bound_.push_back(std::move(b));
  }
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const Transition& t = transitions_[i];
    const bool fromOk = t.from == kAnyClip || HasClip(t.from);
    if (!fromOk || !HasClip(t.to)) {
      Log::Error(Describe() + ": transition \"" + t.from + "\" --" + t.trigger + "--> \"" + t.to +
                 "\" names a clip it does not have");
      continue;
    }
    liveTransitions_.push_back(i);
  }
}

const Animator::BoundClip* Animator::CurrentBound() const {
  for (const BoundClip& b : bound_)
    if (b.clip->name() == current_) return &b;
  return nullptr;
}

// --- Playback ----------------------------------------------------------------------------------

bool Animator::ApplyTransition() {
  // Say "go" is set while "jump" plays, and "go" leads from "idle" to "run", then from any clip to
  // "fall": the first is passed over and "fall" starts. A trigger that no transition uses stays
  // set.
  for (std::size_t index : liveTransitions_) {
    const Transition& t = transitions_[index];
    if (t.from != kAnyClip && t.from != current_) continue;
    auto set = std::find(triggers_.begin(), triggers_.end(), t.trigger);
    if (set == triggers_.end()) continue;
    triggers_.erase(set);
    Start(t.to);
    return true;
  }
  return false;
}

void Animator::ApplyPose(const BoundClip& clip, float t) {
  using P = AnimatedProperty;
  // The index is the distance within the enum, so X, Y and Z must stay adjacent and in order:
  // LocalScaleY minus LocalScaleX is 1, which picks y.
  auto channel = [](Vec3& v, int i) -> float& { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
  for (const BoundTrack& track : clip.tracks) {
    Object* o = track.target.get();
    if (!o) continue;
    const P p = track.property;
    if (p == P::Active) {
      o->SetActive(track.curve->EvaluateStep(t) >= 0.5f);
      continue;
    }
    const float v = track.curve->Evaluate(t);
    Transform& tr = o->transform();
    if (p >= P::LocalPositionX && p <= P::LocalPositionZ) {
      Vec3 pos = tr.localPosition();
      channel(pos, static_cast<int>(p) - static_cast<int>(P::LocalPositionX)) = v;
      tr.SetLocalPosition(pos);
    } else if (p >= P::LocalScaleX && p <= P::LocalScaleZ) {
      Vec3 scale = tr.localScale();
      channel(scale, static_cast<int>(p) - static_cast<int>(P::LocalScaleX)) = v;
      tr.SetLocalScale(scale);
    } else if (p == P::RotationZ) {
      Vec3 euler = tr.localEulerAngles();
      euler.z = v;
      tr.SetLocalEulerAngles(euler);
    } else if (IsColor(p) && track.colorOwner.get()) {
      Color c = track.color->GetColor();
      (p == P::ColorR ? c.r : p == P::ColorG ? c.g : p == P::ColorB ? c.b : c.a) = v;
      track.color->SetColor(c);
    }
  }
}

void Animator::Fire(const std::string& eventName) {
  auto it = handlers_.find(eventName);
  if (it == handlers_.end()) return;
  Component* owner = it->second.owner.get();
  if (!owner) return;
  std::function<void()> fn = it->second.fn;  // the handler may re-register itself
  // With rethrowExceptions on, a throw leaves Fire and ends the caller's event loop; otherwise it
  // is caught and passed to ReportException with the owner.
  if (Engine::HasCurrent() && Engine::Current().config().rethrowExceptions) {
    fn();
    return;
  }
  try {
    fn();
  } catch (const std::exception& ex) {
    Engine::Current().ReportException(owner, ex.what());
  } catch (...) {
    Engine::Current().ReportException(owner, "unknown exception");
  }
}

void Animator::Advance(float dt) {
  if (!loaded_) Load();
  // Comes before the speed and dt check, so even a frozen animator gets its default clip as
  // current.
  if (current_.empty() && HasClip(defaultClip_)) Start(defaultClip_);
  if (current_.empty() || !(speed_ > 0) || !(dt > 0)) return;
  ApplyTransition();
  const BoundClip* clip = CurrentBound();
  if (!clip) return;
  const ClipPtr keep = clip->clip;  // event handlers may replace clips; the events stay readable
  const float length = keep->length();

  std::vector<const AnimationEvent*> due;
  auto collect = [&](float from, float to, bool inclusive) {
    // A window excludes its start and includes its end, so an event at 0.5 between steps 0 to 0.5
    // and 0.5 to 1 fires once. The inclusive form catches an event at 0.
    for (const AnimationEvent* e : clip->events)
      if ((inclusive ? e->time >= from : e->time > from) && e->time <= to) due.push_back(e);
  };
  float from = time_, to = time_ + dt * speed_;
  bool inclusive = fresh_;
  if (!keep->looping() || !(length > 0)) {
    // Once time_ sits at the end, the window is empty and no event repeats, yet the last pose is
    // still applied each frame.
    to = std::min(to, length);
    if (to > from || inclusive) collect(from, to, inclusive);
    time_ = to;
  } else {
    for (int wraps = 0;; ++wraps) {
      collect(from, std::min(to, length), inclusive);
      if (to <= length) break;
      // Length 1, time 0.9 and a step of 0.3: the first pass collects after 0.9 up to 1, then to
      // becomes 0.2 and the second collects 0 up to 0.2, both ends included.
      to -= length;
      from = 0;
      inclusive = true;
      if (wraps + 1 >= kMaxWrapsPerFrame) {
        // After 64 passes the rest is folded into one loop by fmod, and events in that rest are
        // not collected.
        to = std::fmod(to, length);
        break;
      }
    }
    time_ = to;
  }
  fresh_ = false;
  // The pose goes first, so handlers see the object as it stands at the new time_.
  ApplyPose(*clip, time_);

  // Taken after ApplyTransition, whose own Start must not count as a restart.
  const std::uint64_t generation = generation_;
  for (const AnimationEvent* e : due) {
    // A handler that restarts, disables or removes the animator ends this frame's events.
    if (generation_ != generation || !isActiveAndEnabled()) break;
    Fire(e->name);
  }
}

void Animator::AdvanceAll(float dt) {
  auto& list = g_animators.Get();
  std::erase_if(list, [](const Ref<Animator>& r) { return r.PeekUntilReleased() == nullptr; });
  // Animators added by an event handler wait for the next frame.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    // A copy, since a handler that constructs an animator appends to this list and may reallocate
    // it.
    Ref<Animator> ref = list[i];
    Animator* a = ref.get();
    if (!a || !a->HasStarted() || !a->isActiveAndEnabled()) continue;
    a->Advance(dt);
  }
}

}  // namespace plat
