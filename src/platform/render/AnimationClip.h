#pragma once
// A named timeline: property tracks on Hermite curves plus timed events. Clips are authored data,
// shared between animators (ClipPtr); an Animator binds them to its object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HermiteCurve.h"

namespace plat {

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  RotationZ,  // local Euler z, degrees
  ColorR,     // the colour of the target's sprite or graphic (its HasColor component)
  ColorG,
  ColorB,
  ColorA,
  Active,  // the target object's active flag: on at 0.5 and above, read as steps
};

struct AnimationTrack {
  std::string path;  // "" for the animator's own object, else child names joined by '/'
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  HermiteCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string name;  // the handler registered under this name on the animator
};

class AnimationClip;
using ClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, bool looping = false) : name_(std::move(name)), looping_(looping) {}

  const std::string& name() const { return name_; }
  bool looping() const { return looping_; }
  void SetLooping(bool on) { looping_ = on; }

  AnimationClip& AddTrack(AnimatedProperty property, HermiteCurve curve) {
    return AddTrack("", property, std::move(curve));
  }
  AnimationClip& AddTrack(std::string path, AnimatedProperty property, HermiteCurve curve);
  AnimationClip& AddEvent(float time, std::string name);  // kept sorted by time, ties in the order added

  // The clip runs to the later of its last key, its last event and this (a pause at the end).
  void SetLength(float seconds) { length_ = seconds; }
  float length() const;

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  bool looping_ = false;
  float length_ = 0;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace plat
