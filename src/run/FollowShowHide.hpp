#pragma once
// One show/hide switch that follows another: pieces of a screen that come and go together without
// one controller (the egg counter with the gem counter, a dim backdrop with the score it sits behind).
class UIShowHideAnimation;

// From now on `follower` shows and hides whenever `leader` does, instant or delayed alike.
void FollowShowHide(UIShowHideAnimation& leader, UIShowHideAnimation& follower);
