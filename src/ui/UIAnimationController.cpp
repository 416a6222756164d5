/*
 * Starts the show or hide of each listed element with growing delays and counts their reports
 * until the done count equals the target count. Elements answer through OnShown and OnHidden,
 * which lead to AnimationShown and AnimationHidden and from there to ReportShown or ReportHidden.
 * Show and hide have separate counter pairs, each reset when its direction starts. AddAnimation
 * and RemoveAnimation adjust these pairs too, so changing the list during a run keeps the
 * completion check meaningful.
 */
#include "ui/UIAnimationController.hpp"

#include <algorithm>

#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "ui/UIShowHideAnimation.hpp"

void UIAnimationController::OnStart() {
  if (!showOnStart) return;
  // The instant hide comes first so that the animated show starts from the hidden state. If it
  // deactivates the object through hideOnHidden, Show activates it again.
  Hide(true);
  Show(false);
}

// Prunes uiAnimations itself, so the target count and the stagger positions are based on live
// elements only. AnimationCount counts the same elements without changing the list.
std::vector<UIShowHideAnimation*> UIAnimationController::LiveAnimations() {
  std::erase_if(uiAnimations, [](const plat::Ref<UIShowHideAnimation>& a) { return a.get() == nullptr; });
  std::vector<UIShowHideAnimation*> out;
  for (const auto& a : uiAnimations) out.push_back(a.get());
  return out;
}

int UIAnimationController::AnimationCount() const {
  return static_cast<int>(std::count_if(uiAnimations.begin(), uiAnimations.end(),
                                        [](const plat::Ref<UIShowHideAnimation>& a) { return a.get() != nullptr; }));
}

void UIAnimationController::Show(bool instant) {
  if (!object().activeSelf()) object().SetActive(true);
  // Walk a copy: a listener may add or remove elements while they report.
  const std::vector<UIShowHideAnimation*> animations = LiveAnimations();
  // Both counters are set before any element starts, because an element may report from inside its
  // own Show call. If the target grew within the loop, the first of three such reports would
  // already match it, 1 of 1.
  _showAnimations = static_cast<int>(animations.size());
  _showAnimationsDone = 0;
  if (_debug)
    plat::Log::Info("Showing " + object().name() + " with " + std::to_string(_showAnimations) + " animations");
  Trace::Write("Show", {{"controller", object().name()}, {"phase", "start"}, {"instant", instant}});
  if (_showAnimations == 0) {
    ReportShown();
    return;
  }
  // Listeners run during the loop and may destroy an element or this controller, so both are
  // checked again through references on each pass.
  const plat::Ref<UIAnimationController> self(this);
  for (std::size_t k = 0; k < animations.size(); ++k) {
    const plat::Ref<UIShowHideAnimation> a(animations[k]);
    if (!a || !self) continue;
    a->OnShown.SubscribeOnce(this, &UIAnimationController::AnimationShown);
    // The delay grows with the position in the list: with showDelay 0.2 and staggerTime 0.1 the
    // first element waits 0.2 s and the third 0.4 s.
    a->Show(instant, showDelay + staggerTime * static_cast<float>(k));
  }
}

void UIAnimationController::Hide(bool instant) {
  const std::vector<UIShowHideAnimation*> animations = LiveAnimations();
  _hideAnimations = static_cast<int>(animations.size());
  _hideAnimationsDone = 0;
  if (_debug) plat::Log::Info("Hiding " + object().name() + " with " + std::to_string(_hideAnimations) + " animations");
  Trace::Write("Hide", {{"controller", object().name()}, {"phase", "start"}, {"instant", instant}});
  if (_hideAnimations == 0) {
    ReportHidden();
    return;
  }
  const plat::Ref<UIAnimationController> self(this);
  for (std::size_t k = 0; k < animations.size(); ++k) {
    // The index is mirrored while the delay still grows with k: of three elements, index 2 goes
    // first with hideDelay alone, and index 0 goes last with two staggers added.
    const plat::Ref<UIShowHideAnimation> a(animations[animations.size() - 1 - k]);
    if (!a || !self) continue;
    a->OnHidden.SubscribeOnce(this, &UIAnimationController::AnimationHidden);
    a->Hide(instant, hideDelay + staggerTime * static_cast<float>(k));
  }
}

void UIAnimationController::AnimationShown() {
  ++_showAnimationsDone;
  if (_showAnimationsDone == _showAnimations) ReportShown();
}

void UIAnimationController::AnimationHidden() {
  ++_hideAnimationsDone;
  if (_hideAnimationsDone == _hideAnimations) ReportHidden();
}

void UIAnimationController::ReportShown() {
  // The flag changes before the event is raised, so a listener that asks IsShown gets the new
  // state. ReportHidden keeps the same order.
  _isShown = true;
  Trace::Write("Show", {{"controller", object().name()}, {"phase", "done"}});
  OnShown.Raise();
}

void UIAnimationController::ReportHidden() {
  _isShown = false;
  Trace::Write("Hide", {{"controller", object().name()}, {"phase", "done"}});
  // Listeners are told before this method deactivates the object.
  OnHidden.Raise();
  // Only once every element is hidden: deactivating earlier would cut the later staggered hides.
  if (hideOnHidden && object().activeSelf()) object().SetActive(false);
}

void UIAnimationController::AddAnimation(UIShowHideAnimation* animation) {
  if (!animation) return;
  const plat::Ref<UIShowHideAnimation> ref(animation);
  // A second entry for the same element would raise the target, while its single subscription
  // reports only once.
  if (std::find(uiAnimations.begin(), uiAnimations.end(), ref) != uiAnimations.end()) return;
  uiAnimations.push_back(ref);
  // Target and done rise together, so the number still awaited stays the same: 2 of 3 becomes 3 of
  // 4, with one report outstanding.
  if (animation->IsShown()) {
    ++_showAnimations;
    ++_showAnimationsDone;
  } else {
    ++_hideAnimations;
    ++_hideAnimationsDone;
  }
}

void UIAnimationController::RemoveAnimation(UIShowHideAnimation* animation) {
  if (!animation) return;
  const plat::Ref<UIShowHideAnimation> ref(animation);
  auto it = std::find(uiAnimations.begin(), uiAnimations.end(), ref);
  if (it == uiAnimations.end()) return;
  uiAnimations.erase(it);
  // Unsubscribing keeps a late report of the removed element from being counted for the others.
  animation->OnShown.Unsubscribe(this, &UIAnimationController::AnimationShown);
  animation->OnHidden.Unsubscribe(this, &UIAnimationController::AnimationHidden);
  // An element still on its way has not reported yet: it leaves only the target count, and the
  // others may now be all there is to wait for.
  const bool counted = !animation->IsAnimating();
  if (animation->IsShown()) {
    // Only a removal that completes a running show may report. At 2 of 3 done, removing the one
    // still animating gives 2 of 2 and reports; at 3 of 3, removing a finished one gives 2 of 2 as
    // well, but that show was already reported.
    const bool wasDone = _showAnimationsDone == _showAnimations;
    --_showAnimations;
    if (counted) --_showAnimationsDone;
    if (!wasDone && _showAnimationsDone == _showAnimations) ReportShown();
  } else {
    // The same rule for the hide, on its own pair of counters.
    const bool wasDone = _hideAnimationsDone == _hideAnimations;
    --_hideAnimations;
    if (counted) --_hideAnimationsDone;
    if (!wasDone && _hideAnimationsDone == _hideAnimations) ReportHidden();
  }
}

void UIAnimationController::ReadFields(const plat::FieldReader& r) {
  r.ReadRefs("uiAnimations", uiAnimations);
  r.Read("showOnStart", showOnStart);
  r.Read("staggerTime", staggerTime);
  r.Read("hideOnHidden", hideOnHidden);
  r.Read("showDelay", showDelay);
  r.Read("hideDelay", hideDelay);
  r.Read("_debug", _debug);
}
