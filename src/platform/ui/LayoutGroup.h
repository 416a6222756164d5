#pragma once
// Places the active children of its object in a row (HorizontalLayout) or a column (VerticalLayout),
// in hierarchy order, inside its rectangle less the padding, `spacing` apart, the run aligned by
// `childAlignment`. Children that are inactive, or have a LayoutElement with ignoreLayout, are left
// alone and take no room. A child's size along an axis is its preferred size when the group controls
// that axis (and, with force-expand, the space is shared out on the main axis or filled on the
// cross axis); otherwise its current size. The preferred size comes from the child's LayoutElement,
// else from a layout group on it, else from its graphic (an image's native size, a text's extent),
// else it is 0. Runs in the layout pass (phase 14) or on demand (ForceLayout).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace plat {

class Object;
class RectTransform;

class LayoutGroup : public Component {
 public:
  Padding padding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  Alignment childAlignment() const { return alignment_; }
  void SetChildAlignment(Alignment a) { alignment_ = a; }
  bool controlChildWidth() const { return controlWidth_; }
  void SetControlChildWidth(bool on) { controlWidth_ = on; }
  bool controlChildHeight() const { return controlHeight_; }
  void SetControlChildHeight(bool on) { controlHeight_ = on; }
  bool childForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool on) { expandWidth_ = on; }
  bool childForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool on) { expandHeight_ = on; }

  bool vertical() const { return vertical_; }

  // Places the children now (the layout pass calls it parent first).
  void Arrange();
  // What the children need: padding plus their sizes and spacing on the main axis, the largest on
  // the cross axis.
  Vec2 PreferredSize() const;

  void OnConstructed() override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  // The size a child takes along each axis under this group's settings (before expansion).
  Vec2 ChildSize(const Object& child, const RectTransform& rect) const;

  bool vertical_;
  Padding padding_;
  float spacing_ = 0;
  Alignment alignment_ = Alignment::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
};

// The preferred size of an interface object as a layout sees it (see LayoutGroup).
Vec2 LayoutPreferredSize(const Object& o);
// Whether a layout places this child (active, with a rectangle, not ignoring layout).
bool TakesPartInLayout(const Object& child);

}  // namespace plat
