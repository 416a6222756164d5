/*
 * Plays a list of elements into one state and counts their reports until it is complete. Activate
 * subscribes AnimationDone to the event that matches each element's direction, then starts it; the
 * last report raises OnActivated. The two counters describe the current run, so edits to the list
 * move both together and leave the number of outstanding reports unchanged.
 */
#include "ui/UIAnimationStateHandler.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UiFields.hpp"

void UIAnimationStateHandler::OnStart() {
  if (activateOnStart) Activate(true);
}

void UIAnimationStateHandler::Activate(bool instant) {
  if (!object().activeSelf()) object().SetActive(true);
  // Walk a copy: a listener may change the list while the elements report.
  const std::vector<UIAnimationState> states = uiAnimationStates;
  // Both counters are set before the loop, because an instant element reports inside its own Show
  // or Hide call.
  _animations = static_cast<int>(states.size());
  _animationsDone = 0;
  if (_debug) plat::Log::Info("Activating " + object().name() + " with " + std::to_string(_animations) + " states");
  if (_animations == 0) {
    OnActivated.Raise();
    return;
  }
  // Listeners run inside the loop and may destroy this handler, so self is tested before members
  // are used again.
  const plat::Ref<UIAnimationStateHandler> self(this);
  for (std::size_t k = 0; k < states.size(); ++k) {
    UIShowHideAnimation* a = states[k].showHideAnimation.get();
    if (!self) return;
    if (!a) {
      // A destroyed element reports nothing: count it, so the state still completes.
      AnimationDone();
      continue;
    }
    // Dropping both subscriptions first keeps a repeated Activate, or an element that changed
    // direction, from being counted twice.
    a->OnShown.Unsubscribe(this, &UIAnimationStateHandler::AnimationDone);
    a->OnHidden.Unsubscribe(this, &UIAnimationStateHandler::AnimationDone);
    // The list index sets the delay, even past destroyed elements: with staggerTime 0.1 the third
    // entry waits 0.2.
    const float delay = staggerTime * static_cast<float>(k);
    if (states[k].showOrHide == UIAnimationState::ShowOrHide::Hide) {
      a->OnHidden.Subscribe(this, &UIAnimationStateHandler::AnimationDone);
      a->Hide(instant, delay);
    } else {
      a->OnShown.Subscribe(this, &UIAnimationStateHandler::AnimationDone);
      a->Show(instant, delay);
    }
  }
}

void UIAnimationStateHandler::AnimationDone() {
  ++_animationsDone;
  // Subscriptions outlast the run; testing for equality keeps reports beyond the total from
  // raising OnActivated again.
  if (_animationsDone == _animations) OnActivated.Raise();
}

void UIAnimationStateHandler::AddAnimationState(UIAnimationState state) {
  uiAnimationStates.push_back(std::move(state));
  // The new element is not played here, so it counts as done: 1 of 3 becomes 2 of 4, still two to
  // come.
  ++_animations;
  ++_animationsDone;
}

void UIAnimationStateHandler::RemoveAnimation(UIShowHideAnimation* animation) {
  const plat::Ref<UIShowHideAnimation> ref(animation);
  auto it = std::find_if(uiAnimationStates.begin(), uiAnimationStates.end(),
                         [&](const UIAnimationState& s) { return s.showHideAnimation == ref; });
  if (it == uiAnimationStates.end()) return;
  uiAnimationStates.erase(it);
  --_animations;
  --_animationsDone;
}

void UIAnimationStateHandler::ReadFields(const plat::FieldReader& r) {
  if (const nlohmann::json* list = r.Raw("uiAnimationStates")) {
    if (!list->is_array())
      return r.Error("uiAnimationStates", "expected a list of {\"showHideAnimation\", \"showOrHide\"}");
    // Cleared only once the value is known to be a list; a missing key keeps the present entries.
    uiAnimationStates.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& item = (*list)[i];
      if (!item.is_object()) {
        r.Error("uiAnimationStates", "expected a list of {\"showHideAnimation\", \"showOrHide\"}");
        continue;
      }
      const plat::FieldReader entry = r.Nested(item, "uiAnimationStates[" + std::to_string(i) + "]");
      UIAnimationState state;
      entry.ReadRef("showHideAnimation", state.showHideAnimation);
      UiFields::ReadChoice(
          entry, "showOrHide",
          std::array<std::pair<std::string_view, UIAnimationState::ShowOrHide>, 2>{
              {{"Show", UIAnimationState::ShowOrHide::Show}, {"Hide", UIAnimationState::ShowOrHide::Hide}}},
          state.showOrHide);
      uiAnimationStates.push_back(state);
    }
  }
  r.Read("activateOnStart", activateOnStart);
  r.Read("staggerTime", staggerTime);
  r.Read("_debug", _debug);
}
