/*
 * Measures and places the children of a layout object in one routine for rows and columns,
 * switched by `vertical_`. Sizes flow upward: a group's preferred size is built from its
 * children's, and a nested group answers for its own children in the same way. Placement flows
 * downward: Arrange reads the group's own rectangle, gathers child sizes, shares out spare room
 * and writes each child's rectangle. A parent therefore has to be arranged before a nested group,
 * whose rectangle it may change.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace plat {

bool TakesPartInLayout(const Object& child) {
  if (child.IsPendingDestroy() || !child.activeInHierarchy() || !RectTransform::Of(child)) return false;
  const LayoutElement* e = child.GetComponent<LayoutElement>();
  // A disabled LayoutElement counts as absent, so its ignore flag has no effect.
  return !(e && e->enabled() && e->ignoreLayout());
}

Vec2 LayoutPreferredSize(const Object& o) {
  // Never the current size: a layout that sized the child would otherwise feed its own result back
  // and children could never shrink again.
  Vec2 size;
  std::optional<Vec2> content;
  // An enabled group outranks any graphic on the same object, so a panel with a background image
  // is sized by its children, not by the image.
  if (const LayoutGroup* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) {
    content = g->PreferredSize();
  } else {
    for (const Graphic* graphic : o.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      // The assignment is intended: the first enabled graphic that reports a size wins, and one
      // that reports none lets the next answer.
      if ((content = graphic->PreferredSize())) break;
    }
  }
  if (content) size = *content;
  if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->enabled()) {
    // Each axis is overridden separately, and 0 is a real override; only a negative value keeps
    // the content's size.
    if (e->preferredWidth() >= 0) size.x = e->preferredWidth();
    if (e->preferredHeight() >= 0) size.y = e->preferredHeight();
  }
  return size;
}

void LayoutGroup::OnConstructed() { RectTransform::Ensure(object()); }

Vec2 LayoutGroup::ChildSize(const Object& child, const RectTransform& rect) const {
  const Vec2 current = rect.rect().size();
  if (!controlWidth_ && !controlHeight_) return current;
  const Vec2 preferred = LayoutPreferredSize(child);
  return {controlWidth_ ? preferred.x : current.x, controlHeight_ ? preferred.y : current.y};
}

Vec2 LayoutGroup::PreferredSize() const {
  float main = 0, cross = 0;
  int n = 0;
  for (const auto& child : object().children()) {
    if (!TakesPartInLayout(*child)) continue;
    const Vec2 s = ChildSize(*child, *RectTransform::Of(*child));
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
    ++n;
  }
  // Without the check an empty group would subtract one spacing, since n - 1 is -1.
  if (n > 1) main += spacing_ * static_cast<float>(n - 1);
  const float w = padding_.left + padding_.right, h = padding_.top + padding_.bottom;
  return vertical_ ? Vec2{cross + w, main + h} : Vec2{main + w, cross + h};
}

void LayoutGroup::Arrange() {
  const RectTransform* self = RectTransform::Of(object());
  if (!self) return;
  const RectF box = self->rect();
  const Vec2 inner{box.width - padding_.left - padding_.right, box.height - padding_.top - padding_.bottom};

  std::vector<std::pair<RectTransform*, Vec2>> kids;
  for (const auto& child : object().children())
    if (TakesPartInLayout(*child)) {
      RectTransform* r = RectTransform::Of(*child);
      kids.emplace_back(r, ChildSize(*child, *r));
    }
  // Below, `size() - 1` is unsigned and the spare room is divided by the count, so both need at
  // least one child.
  if (kids.empty()) return;

  // Work in (main, cross) terms; y is measured down from the top edge.
  auto mainOf = [&](Vec2& v) -> float& { return vertical_ ? v.y : v.x; };
  auto crossOf = [&](Vec2& v) -> float& { return vertical_ ? v.x : v.y; };
  Vec2 innerV = inner;
  const float innerMain = mainOf(innerV), innerCross = crossOf(innerV);
  const bool controlMain = vertical_ ? controlHeight_ : controlWidth_;
  const bool controlCross = vertical_ ? controlWidth_ : controlHeight_;
  const bool expandMain = vertical_ ? expandHeight_ : expandWidth_;
  const bool expandCross = vertical_ ? expandWidth_ : expandHeight_;

  float total = spacing_ * static_cast<float>(kids.size() - 1);
  for (auto& [r, size] : kids) total += mainOf(size);
  // Only surplus is shared, equally, and children are never shrunk. With 300 inside, sizes 100 and
  // 50 and spacing 10, total is 160, so each gains 70 and they become 170 and 120.
  if (controlMain && expandMain && innerMain > total) {
    const float extra = (innerMain - total) / static_cast<float>(kids.size());
    for (auto& [r, size] : kids) mainOf(size) += extra;
    // The run now fills the space, so the main-axis alignment below shifts nothing.
    total = innerMain;
  }
  if (controlCross && expandCross)
    for (auto& [r, size] : kids) crossOf(size) = innerCross;

  const float hf = HorizontalFraction(alignment_), vf = VerticalFraction(alignment_);
  const float mainFraction = vertical_ ? vf : hf, crossFraction = vertical_ ? hf : vf;
  const float mainStart = vertical_ ? padding_.top : padding_.left;
  const float crossStart = vertical_ ? padding_.left : padding_.top;
  // The leftover is negative when the run overflows: 100 inside, a total of 140 and a fraction of
  // 0.5 start it 20 before the padding edge.
  float at = mainStart + (innerMain - total) * mainFraction;
  for (auto& [r, size] : kids) {
    const float across = crossStart + (innerCross - crossOf(size)) * crossFraction;
    const Vec2 offset = vertical_ ? Vec2{across, at} : Vec2{at, across};
    r->PlaceFromTopLeft(offset, size);
    at += mainOf(size) + spacing_;
  }
}

}  // namespace plat
