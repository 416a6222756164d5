/*
 * Builds the focus frame from an outer rectangle larger than the button and four coloured bars
 * inside it. Anchors tie the pieces to their parents' edges, so the frame follows the button's
 * size with no update code. The caller keeps the returned object and destroys it to remove the
 * frame, bars included.
 */
#include "ui/FocusFrame.hpp"

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr plat::Color kFrameColour = plat::Color::FromBytes(255, 214, 74);

// A bar along one edge of the frame: anchored to that edge, `size` wide across it.
void Bar(plat::Object& frame, const char* name, plat::Vec2 anchorMin, plat::Vec2 anchorMax, plat::Vec2 pivot,
         plat::Vec2 size) {
  plat::ObjectRef bar = plat::CreateObject(name, &frame);
  bar->SetLayer(frame.layer());
  plat::RectTransform& r = plat::RectTransform::Ensure(*bar);
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition({0, 0});
  plat::Image& image = bar->AddComponent<plat::Image>();
  image.SetColor(kFrameColour);
  // A bar that took hits could keep a press, or KeyboardFocus's raycast, from a button beneath it.
  image.SetHitTestTarget(false);
}

}  // namespace

plat::ObjectRef FocusFrame::Attach(plat::Object& button) {
  plat::ObjectRef frame = plat::CreateObject("FocusHighlight", &button);
  frame->SetLayer(button.layer());
  plat::RectTransform& r = plat::RectTransform::Ensure(*frame);
  r.SetAnchors({0, 0}, {1, 1});
  // With stretched anchors this is added to the button's own size: 2 * 14 = 28, so a 200 by 80
  // button gets a 228 by 108 frame.
  r.SetSizeDelta({2 * kMargin, 2 * kMargin});
  r.SetAnchoredPosition({0, 0});
  // The pivots sit on the frame's edges, so the bars grow inward: 10 of the 14 margin units are
  // filled and 4 stay clear beside the button.
  Bar(*frame, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kThickness});
  Bar(*frame, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kThickness});
  Bar(*frame, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {kThickness, 0});
  Bar(*frame, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {kThickness, 0});
  return frame;
}
