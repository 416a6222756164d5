/*
 * Writes tween settings straight into the engine's record, so they take effect without a final
 * build step. Each edit looks the record up again through Edit(), and the builder keeps no record
 * pointer between calls. When the lookup gives null the setting is dropped and the chain carries
 * on.
 */
#include "platform/tween/TweenBuilder.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenRecord.h"

namespace plat {

using tween_detail::Access;
using tween_detail::Record;

Record* TweenBuilder::Edit() const { return engine_ ? Access::FindTop(*engine_, handle_) : nullptr; }

TweenBuilder& TweenBuilder::Delay(float seconds) {
  if (Record* r = Edit()) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenBuilder& TweenBuilder::Ease(plat::Ease ease) {
  if (Record* r = Edit()) {
    r->ease = ease;
    // Drops an earlier curve, so Curve(c).Ease(e) leaves just the ease. Curve() does not reset the
    // ease in return.
    r->curve.reset();
  }
  return *this;
}

TweenBuilder& TweenBuilder::Ease(int code) { return Ease(EaseFromCode(code)); }

TweenBuilder& TweenBuilder::Curve(const HermiteCurve& curve) {
  // Copies the curve, so the caller's object may go away; the shared_ptr overload shares it
  // instead.
  return Curve(std::make_shared<const HermiteCurve>(curve));
}

TweenBuilder& TweenBuilder::Curve(std::shared_ptr<const HermiteCurve> curve) {
  if (Record* r = Edit()) r->curve = std::move(curve);
  return *this;
}

TweenBuilder& TweenBuilder::Loops(int count, LoopType type) {
  if (Record* r = Edit()) {
    // Any negative count becomes -1 and zero becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
  return *this;
}

TweenBuilder& TweenBuilder::Relative(bool on) {
  if (Record* r = Edit()) r->relative = on;
  return *this;
}

TweenBuilder& TweenBuilder::Blendable(bool on) {
  if (Record* r = Edit()) r->blendable = on;
  return *this;
}

TweenBuilder& TweenBuilder::RealTime(bool on) {
  // Dereferencing engine_ is fine here because Edit() returns a record only when an engine is set.
  if (Record* r = Edit()) Access::SetRealTime(*engine_, *r, on);
  return *this;
}

TweenBuilder& TweenBuilder::OnStart(std::function<void()> fn) {
  // Holds one callback per event: a second call replaces the first, as in OnUpdate and OnComplete.
  if (Record* r = Edit()) r->onStart = std::move(fn);
  return *this;
}

TweenBuilder& TweenBuilder::OnUpdate(std::function<void()> fn) {
  if (Record* r = Edit()) r->onUpdate = std::move(fn);
  return *this;
}

TweenBuilder& TweenBuilder::OnComplete(std::function<void()> fn) {
  if (Record* r = Edit()) r->onComplete = std::move(fn);
  return *this;
}

}  // namespace plat
