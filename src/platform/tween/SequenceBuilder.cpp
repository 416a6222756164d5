/*
 * Passes timeline edits to the engine through Access, identifying the sequence by its handle.
 * Without an engine the calls do nothing, and the result of an append is not reported to the
 * caller.
 */
#include "platform/tween/SequenceBuilder.h"

#include <utility>

#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenRecord.h"

namespace plat {

using tween_detail::Access;

SequenceBuilder& SequenceBuilder::Append(TweenHandle tween) {
  if (engine_) Access::Append(*engine_, handle_, tween, false);
  return *this;
}

SequenceBuilder& SequenceBuilder::Join(TweenHandle tween) {
  if (engine_) Access::Append(*engine_, handle_, tween, true);
  return *this;
}

SequenceBuilder& SequenceBuilder::AppendInterval(float seconds) {
  if (engine_) Access::AppendInterval(*engine_, handle_, seconds);
  return *this;
}

SequenceBuilder& SequenceBuilder::AppendCallback(std::function<void()> fn) {
  if (engine_) Access::AppendCallback(*engine_, handle_, std::move(fn));
  return *this;
}

SequenceBuilder& SequenceBuilder::SetTarget(TweenTarget target) {
  if (tween_detail::Record* r = Edit()) {
    // The latest target replaces r->target, even with an empty one, while r->targets accumulates
    // the non-empty ones.
    r->target = target;
    if (!target.IsEmpty()) r->targets.push_back(target);
  }
  return *this;
}

}  // namespace plat
