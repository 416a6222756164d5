/*
 * Links two animations through events: the leader's OnShow and OnHide each get a listener that
 * repeats the call on the follower with the same instant flag and delay. The timing and easing
 * data that come with the event are not passed on.
 */
#include "run/FollowShowHide.hpp"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UIShowHideAnimation.hpp"

void FollowShowHide(UIShowHideAnimation& leader, UIShowHideAnimation& follower) {
  // The listeners capture this reference and test it when the event fires, so a follower that no
  // longer exists is skipped.
  const plat::Ref<UIShowHideAnimation> f(&follower);
  leader.OnShow.Subscribe(plat::Owner(&follower), plat::ListenerKey("FollowShow"),
                          [f](bool instant, float delay, AnimationTimingData*, AnimationEasingData*) {
                            if (UIShowHideAnimation* a = f.get()) a->Show(instant, delay);
                          });
  leader.OnHide.Subscribe(plat::Owner(&follower), plat::ListenerKey("FollowHide"),
                          [f](bool instant, float delay, AnimationTimingData*, AnimationEasingData*) {
                            if (UIShowHideAnimation* a = f.get()) a->Hide(instant, delay);
                          });
}
