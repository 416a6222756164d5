#pragma once
// Sets up a tween that is already registered (it runs even if the builder is dropped):
//   TweenHandle h = Tweens::LocalMove(obj, to, 0.3f).Delay(0.2f).Ease(Ease::OutQuad).OnComplete(fn);
// A builder for an absent target holds an empty handle and ignores every modifier.
#include <functional>
#include <memory>

#include "platform/core/HermiteCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace plat {

class TweenEngine;

namespace tween_detail {
struct Record;
}

class TweenBuilder {
 public:
  TweenBuilder() = default;
  TweenBuilder(TweenEngine* engine, TweenHandle handle) : engine_(engine), handle_(handle) {}

  TweenBuilder& Delay(float seconds);
  TweenBuilder& Ease(plat::Ease ease);
  TweenBuilder& Ease(int code);  // authored ease codes; 0 = the default
  TweenBuilder& Curve(const HermiteCurve& curve);
  TweenBuilder& Curve(std::shared_ptr<const HermiteCurve> curve);
  // count < 0: endless. A yoyo plays every second loop backwards.
  TweenBuilder& Loops(int count, LoopType type = LoopType::Restart);
  TweenBuilder& Relative(bool on = true);              // the end is a change from the captured start
  TweenBuilder& Blendable(bool on = true);             // adds its change since its previous step
  TweenBuilder& RealTime(bool on = true);              // real seconds instead of game seconds
  TweenBuilder& OnStart(std::function<void()> fn);     // when it begins after its delay
  TweenBuilder& OnUpdate(std::function<void()> fn);    // after each applied step
  TweenBuilder& OnComplete(std::function<void()> fn);  // once, after the exact end value

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }

 protected:
  tween_detail::Record* Edit() const;
  TweenEngine* engine_ = nullptr;
  TweenHandle handle_;
};

}  // namespace plat
