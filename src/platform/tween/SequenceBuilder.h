#pragma once
// A timeline of tweens, intervals and callbacks under one handle with one completion:
//   Tweens::Sequence().Append(a).Join(b).AppendInterval(0.1f).AppendCallback(fn).OnComplete(done);
// Append puts an item at the current end, Join at the start of the last appended item. Only
// tweens that have not started yet can be added, and only before the sequence starts.
#include <functional>

#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenTarget.h"

namespace plat {

class SequenceBuilder : public TweenBuilder {
 public:
  using TweenBuilder::TweenBuilder;

  SequenceBuilder& Append(TweenHandle tween);
  SequenceBuilder& Join(TweenHandle tween);
  SequenceBuilder& AppendInterval(float seconds);
  SequenceBuilder& AppendCallback(std::function<void()> fn);
  // Names the sequence for KillTweens and ties its life to that target (besides its tweens' own).
  SequenceBuilder& SetTarget(TweenTarget target);

  SequenceBuilder& Delay(float seconds) {
    TweenBuilder::Delay(seconds);
    return *this;
  }
  SequenceBuilder& Loops(int count, LoopType type = LoopType::Restart) {
    TweenBuilder::Loops(count, type);
    return *this;
  }
  SequenceBuilder& RealTime(bool on = true) {
    TweenBuilder::RealTime(on);
    return *this;
  }
  SequenceBuilder& OnStart(std::function<void()> fn) {
    TweenBuilder::OnStart(std::move(fn));
    return *this;
  }
  SequenceBuilder& OnUpdate(std::function<void()> fn) {
    TweenBuilder::OnUpdate(std::move(fn));
    return *this;
  }
  SequenceBuilder& OnComplete(std::function<void()> fn) {
    TweenBuilder::OnComplete(std::move(fn));
    return *this;
  }
};

}  // namespace plat
