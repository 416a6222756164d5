#pragma once
// Plays one clip at a time on its object and named children, advanced in the animation phase on
// game time (started, enabled animators on active objects only). Clips switch by Play(name) or by
// triggers that follow the authored transitions ((clip or any clip, trigger) -> clip). Clip events
// call handlers that components of the same object register by name: a closed registry, checked
// when the animator loads its clips (at its first advance, again after authoring changes). An
// event with no handler, or a transition to an unknown clip, is logged as an error then and never
// runs.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/AnimationClip.h"
#include "platform/scene/Component.h"

namespace plat {

class HasColor;
class Object;

class Animator : public Component {
 public:
  static constexpr std::string_view kAnyClip = "*";  // a transition's `from` matching every clip

  // The first clip added is the default, started at the first advance unless Play came first. A
  // clip with the name of an earlier one replaces it.
  void AddClip(ClipPtr clip);
  void SetDefaultClip(std::string name);
  // Checked in authored order; the first whose `from` matches and whose trigger is set wins.
  void AddTransition(std::string from, std::string trigger, std::string to);
  // `owner` must be a component of this animator's object; the handler is skipped once it is gone.
  // A second handler under the same name replaces the first.
  void AddEventHandler(Component& owner, std::string name, std::function<void()> handler);

  // Switches to the clip and restarts it from 0 (also when it is the current one).
  void Play(std::string_view clip);
  // Held until a transition from the clip then playing uses it (consumed), or reset.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // Playback rate; 0 freezes the animator entirely (no time, events or transitions). Negative
  // rates are not supported and read as 0.
  float speed() const { return speed_; }
  void SetSpeed(float s);

  bool HasClip(std::string_view name) const;
  const std::string& currentClip() const { return current_; }  // "" before anything plays
  float time() const { return time_; }                         // seconds into the current clip
  // The current clip is this one and has not run to its end (looping clips never do).
  bool IsPlaying(std::string_view clip) const;

  // One animator's frame: triggers, time, pose, then the events that time passed.
  void Advance(float dt);
  // The animation phase: every started, enabled animator on an active object, in creation order.
  static void AdvanceAll(float dt);

  // Registers with the animation phase; a subclass that overrides it must call this one.
  void OnConstructed() override;

 private:
  struct Transition {
    std::string from, trigger, to;
  };
  struct Handler {
    Ref<Component> owner;
    std::function<void()> fn;
  };
  struct BoundTrack {
    AnimatedProperty property;
    const HermiteCurve* curve = nullptr;
    Ref<Object> target;
    Ref<Component> colorOwner;  // the target's HasColor component, for colour tracks
    HasColor* color = nullptr;
  };
  struct BoundClip {
    ClipPtr clip;
    std::vector<BoundTrack> tracks;
    std::vector<const AnimationEvent*> events;  // those with a handler, by time
  };

  void Load();
  const BoundClip* CurrentBound() const;
  void Start(const std::string& clip);
  bool ApplyTransition();
  void ApplyPose(const BoundClip& clip, float t);
  void Fire(const std::string& eventName);
  std::string Describe() const;

  std::vector<ClipPtr> clips_;
  std::string defaultClip_;
  std::vector<Transition> transitions_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::vector<std::string> triggers_;  // set and not yet used, in the order set

  bool loaded_ = false;
  std::vector<BoundClip> bound_;
  std::vector<std::size_t> liveTransitions_;  // indices of those whose clips exist

  std::string current_;
  float time_ = 0;
  bool fresh_ = false;  // the next window includes time 0 (just started)
  std::uint64_t generation_ = 0;
  float speed_ = 1;
};

}  // namespace plat
