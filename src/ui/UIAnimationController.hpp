#pragma once
// Shows or hides a list of elements with a stagger and reports once all of them are done: a show
// goes through the list in order, a hide from the last element to the first. An empty list reports
// at once. The trace records each Show and Hide start and completion under the object's name.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}

class UIShowHideAnimation;

class UIAnimationController : public plat::Component {
 public:
  std::vector<plat::Ref<UIShowHideAnimation>> uiAnimations;
  plat::Event<> OnHidden;
  plat::Event<> OnShown;
  int _showAnimations = 0;
  int _showAnimationsDone = 0;
  int _hideAnimations = 0;
  int _hideAnimationsDone = 0;
  bool showOnStart = true;
  float staggerTime = 0;
  // Deactivate this object once every element has reported hidden.
  bool hideOnHidden = false;
  float showDelay = 0;
  float hideDelay = 0;
  bool _debug = false;
  bool _isShown = false;

  // With showOnStart: an instant hide, then an animated show.
  void OnStart() override;

  void Show(bool instant = false);
  void Hide(bool instant = false);
  void AnimationShown();
  void AnimationHidden();
  // A listed element is ignored. A new one counts as done in its current state.
  void AddAnimation(UIShowHideAnimation* animation);
  // Also stops listening to it, so it no longer counts. One still animating leaves only the target
  // count, so the controller does not wait for a report that will never come.
  void RemoveAnimation(UIShowHideAnimation* animation);
  int AnimationCount() const;
  bool IsShown() const { return _isShown; }
  void ReadFields(const plat::FieldReader& r);

 private:
  // The live elements, dead entries dropped.
  std::vector<UIShowHideAnimation*> LiveAnimations();
  void ReportShown();
  void ReportHidden();
};
