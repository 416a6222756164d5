/*
 * Fills a clip's timeline and works out its length: tracks stay in the order added, while events
 * are inserted by time, so length() needs just the last event besides each track's end.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace plat {

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, HermiteCurve curve) {
  tracks_.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
  AnimationEvent e{std::max(0.0f, time), std::move(name)};
  // Adding 1, 2 and then another 1 puts the newcomer between them.
  const auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                                   [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

float AnimationClip::length() const {
  float end = std::max(0.0f, length_);
  for (const AnimationTrack& t : tracks_) end = std::max(end, t.curve.endTime());
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

}  // namespace plat
